#pragma once

#include "base/URL.h"
#include "platform/media/ExportSession.h"
#include "support/TemporaryFolder.h"
#include "support/media/TestMedia.h"

#include <gmock/gmock.h>

#include <fstream>

namespace AV {

using namespace Support;

constexpr Pixel kBlack{0, 0, 0};
constexpr Pixel kWhite{255, 255, 255};
constexpr Pixel kRed{200, 40, 40};
constexpr Pixel kBlue{40, 40, 200};
constexpr TimeRange kForever{{}, {3600, 1}};

inline MediaTime Frames(int64_t count)
{
    return {count * 20, 600};
}

inline TimeRange Frames(int64_t first, int64_t count)
{
    return {Frames(first), Frames(count)};
}

/// A composition of the size of the usual test movie, with one picture track (id 1) and one sound track.
inline Composition Sequence(const std::vector<Segment>& segments)
{
    return {.tracks = {{1, TrackKind::Video, segments}, {2, TrackKind::Audio, segments}},
            .instructions = {{kForever, {{1}}}},
            .renderSize = {160, 90}};
}

/// The most memory that the process has held since the last call, in bytes; the peak is then set back to what is
/// held now. Read from the kernel, so that it counts the libraries' memory as well as ours.
inline int64_t PeakGrowth()
{
    std::ifstream status("/proc/self/status");
    int64_t peak = 0, resident = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:"))
            peak = std::stoll(line.substr(6)) << 10;
        if (line.starts_with("VmRSS:"))
            resident = std::stoll(line.substr(6)) << 10;
    }
    std::ofstream("/proc/self/clear_refs") << "5";
    return peak - resident;
}

/// A reference decoder's picture, premultiplied as ours are, and shrunk `times` by the mean of each pixel's area.
inline Picture Shrunk(const Picture& whole, int times)
{
    Picture picture{whole.width / times, whole.height / times, {}};
    picture.pixels.resize(size_t(picture.width) * size_t(picture.height));
    const int count = times * times;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            int sums[4] = {};
            for (int row = y * times; row < (y + 1) * times; ++row) {
                for (int column = x * times; column < (x + 1) * times; ++column) {
                    const Pixel pixel = whole.At(column, row);
                    const int colours[] = {pixel.red, pixel.green, pixel.blue};
                    for (int channel = 0; channel < 3; ++channel)
                        sums[channel] += (colours[channel] * pixel.alpha + 127) / 255;
                    sums[3] += pixel.alpha;
                }
            }
            const auto mean = [&](int channel) { return uint8_t((sums[channel] + count / 2) / count); };
            picture.At(x, y) = {mean(0), mean(1), mean(2), mean(3)};
        }
    }
    return picture;
}

/// A folder to make media in, and exports into it.
class MediaTest : public testing::Test {
protected:
    std::string Path(std::string_view name) const { return _folder.Path(name); }

    /// Answers the path of the result.
    std::string Export(Composition composition, std::string_view name = "export.mov",
                       ExportPreset preset = ExportPreset::Size1280x720, FileType type = FileType::QuickTime)
    {
        ExportSession session(std::make_shared<Composition>(std::move(composition)), preset);
        return Export(session, name, type);
    }

    /// The same, with the picture encoded in at most `parts` at once, whatever the machine.
    std::string ExportInParts(Composition composition, int parts, std::string_view name)
    {
        ExportSession session(std::make_shared<Composition>(std::move(composition)), ExportPreset::Size1280x720, parts);
        return Export(session, name, FileType::QuickTime);
    }

    std::string Export(ExportSession& session, std::string_view name, FileType type)
    {
        session.Start(Base::PathToFileURL(Path(name)), type);
        session.Wait();
        EXPECT_EQ(session.Status(), ExportStatus::Completed) << session.GetError().description;
        EXPECT_EQ(session.Progress(), 1);
        return Path(name);
    }

    TemporaryFolder _folder;
};

} // namespace AV
