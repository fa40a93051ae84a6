#pragma once

#include "platform/ui/Geometry.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <span>

class QImage;
class QPainter;

namespace UI {

/// A picture for the interface: vector art from the bundle, or pixels. Cheap to copy; a null one draws nothing.
/// Main thread only.
class Image {
public:
    Image() = default;

    /// One pixel is one point.
    explicit Image(const QImage& pixels);

    /// The bundle's `images/<stem>.svg`; "undo" and "undo.png" name the same. Null when there is no such file.
    static Image named(const QString& name);

    /// Null when the bytes do not decode.
    static Image fromData(std::span<const uint8_t> encoded);

    /// The same picture as a nine-patch: when it is stretched, the edges within `caps` keep their size.
    Image resizable(const Insets& caps) const;

    bool isNull() const { return !_source; }

    /// In points.
    QSizeF size() const;

    /// Stretches it over `rect`, sharp at the painter's scale.
    void draw(QPainter& painter, const QRectF& rect) const;

    /// Repeats it over `rect`, from the top left corner.
    void drawPattern(QPainter& painter, const QRectF& rect) const;

    bool operator==(const Image&) const = default;

private:
    class Source;

    std::shared_ptr<Source> _source;
    Insets _caps;
};

} // namespace UI
