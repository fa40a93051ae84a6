#pragma once

#include <QImage>
#include <functional>
#include <string>
#include <string_view>

namespace Content {

/// Writes files into the bundle, by names relative to it, and makes their folders. A failure throws, and so fails the
/// build.
class Bundle {
public:
    explicit Bundle(std::string root);

    /// The absolute path for a file that is about to be written.
    std::string Prepare(std::string_view name) const;

    void WriteFile(std::string_view name, std::string_view contents) const;
    /// In the format that the extension names.
    void WriteImage(std::string_view name, const QImage& image) const;
    /// A silent movie of 30 frames a second, all of one size and 32 bits to the pixel.
    void WriteMovie(std::string_view name, double seconds, const std::function<QImage(double time)>& frameAt) const;

private:
    std::string _root;
};

} // namespace Content
