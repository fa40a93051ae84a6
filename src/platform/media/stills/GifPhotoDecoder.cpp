#include "base/Text.h"
#include "platform/media/stills/GifLineReader.h"
#include "platform/media/stills/PhotoDecoder.h"
#include "platform/media/stills/RowReducer.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace AV {
namespace {

constexpr QRgb kBlack = 0xFF000000, kClear = 0;

PixelSize SizeOf(const QRect& rect)
{
    return {rect.width(), rect.height()};
}

/// What a GIF declares as far as the data of its first frame, the picture that a photo shows.
struct GifFrame {
    PixelSize canvas;
    QRect frame;                      ///< Within the canvas or reaching past it, never wholly outside.
    bool isInterlaced = false;        ///< Rows stored every eighth, then between those, and so on.
    std::span<const uint8_t> colours; ///< Of the frame: R, G, B for each entry.
    int transparent = -1;             ///< The entry that shows nothing, if any.
    QRgb background = kBlack;         ///< Of the canvas where the frame does not reach, premultiplied.
    int minimumCodeSize = 0;
    std::span<const uint8_t> data; ///< From the smallest code size, the frame's blocks, to the end of the file.
};

/// The side of the canvas as shown: the screen's, unless that is nought, or more than ten times the frame's and
/// longer than 2,000 pixels, which writers put down without meaning it; then as far as the frame reaches.
int CanvasSide(int screen, int frameStart, int frameLength)
{
    constexpr int kBelievedSide = 200;
    const bool isBelieved = screen > 0 && screen / 10 <= std::max(frameLength, kBelievedSide);
    return isBelieved ? screen : frameStart + frameLength;
}

/// Nothing where the file is not a GIF or holds no picture that can be shown.
std::optional<GifFrame> ReadGifFrame(std::span<const uint8_t> file)
{
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    const auto word = [&](size_t at) { return int(file[at] | file[at + 1] << 8); };
    const auto tableLength = [](uint8_t flags) {
        constexpr uint8_t kHasTable = 0x80;
        return flags & kHasTable ? size_t(3) << ((flags & 7) + 1) : 0;
    };
    const auto table = [&](size_t at, size_t length) {
        return at + length <= file.size() ? file.subspan(at, length) : std::span<const uint8_t>();
    };
    constexpr size_t kScreenEnd = 13;
    if (!text.starts_with("GIF8") || file.size() < kScreenEnd)
        return std::nullopt;

    GifFrame gif;
    const PixelSize screen{word(6), word(8)};
    const std::span<const uint8_t> globalColours = table(kScreenEnd, tableLength(file[10]));
    const size_t backgroundAt = size_t(file[11]) * 3;
    size_t at = kScreenEnd + tableLength(file[10]);

    // Extensions before the frame, each a label and blocks of data after their lengths, up to one of no length. Only
    // the one that names a transparent entry counts here.
    constexpr uint8_t kExtension = 0x21, kGraphicControl = 0xF9, kFrame = 0x2C;
    while (at + 1 < file.size() && file[at] == kExtension) {
        const bool isGraphicControl = file[at + 1] == kGraphicControl && at + 6 < file.size() && file[at + 2] >= 4;
        if (isGraphicControl)
            gif.transparent = file[at + 3] & 1 ? file[at + 6] : -1;
        at += 2;
        while (at < file.size() && file[at] != 0)
            at += size_t(file[at]) + 1;
        ++at;
    }
    constexpr size_t kDescriptorLength = 10;
    if (at + kDescriptorLength > file.size() || file[at] != kFrame)
        return std::nullopt;
    gif.frame = QRect(word(at + 1), word(at + 3), word(at + 5), word(at + 7));
    const uint8_t frameFlags = file[at + 9];
    gif.isInterlaced = frameFlags & 0x40;
    const size_t localLength = tableLength(frameFlags);
    gif.colours = localLength > 0 ? table(at + kDescriptorLength, localLength) : globalColours;
    at += kDescriptorLength + localLength;
    if (at >= file.size())
        return std::nullopt;
    gif.minimumCodeSize = file[at];
    gif.data = file.subspan(at);

    gif.canvas = {CanvasSide(screen.width, gif.frame.left(), gif.frame.width()),
                  CanvasSide(screen.height, gif.frame.top(), gif.frame.height())};
    if (gif.transparent >= 0)
        gif.background = kClear;
    else if (backgroundAt + 3 <= globalColours.size())
        gif.background =
            qRgb(globalColours[backgroundAt], globalColours[backgroundAt + 1], globalColours[backgroundAt + 2]);

    const bool isShown = !gif.frame.isEmpty() && gif.frame.intersects(QRect(0, 0, gif.canvas.width, gif.canvas.height));
    if (!isShown || gif.minimumCodeSize < 1 || gif.minimumCodeSize > 8)
        return std::nullopt;
    return gif;
}

/// GIF, decoded by the format's library a row at a time and shrunk as it comes, so that a picture of any size needs
/// little more than the result, and a frame takes the time of the data that is there: one whose data ends before half
/// of its rows is damaged, and one that ends later is shown with what it has. Of an animation, the first frame is
/// shown, on its canvas.
class GifPhotoDecoder : public PhotoDecoder {
public:
    explicit GifPhotoDecoder(const GifFrame& gif)
        : _gif(gif)
        , _visible(gif.frame.intersected(QRect(0, 0, gif.canvas.width, gif.canvas.height)))
    {
        _info = {gif.canvas, 1, {}};
        for (size_t entry = 0; entry < _palette.size(); ++entry) {
            const size_t at = entry * 3;
            _palette[entry] =
                at + 3 <= gif.colours.size() ? qRgb(gif.colours[at], gif.colours[at + 1], gif.colours[at + 2]) : kBlack;
        }
        if (gif.transparent >= 0)
            _palette[size_t(gif.transparent)] = kClear;
    }

    int64_t MemoryNeeded(PixelSize wanted) const override
    {
        const PixelSize reduced = ReducedFor(wanted);
        const PixelSize part = SizeOf(PartIn(reduced));
        const PixelSize visible = SizeOf(_visible);
        // The table of strings, a row of entries as the frame stores it and one of pixels as far as it is shown.
        const int64_t rows = GifLineReader::kLibraryBytes + BytesFor({_gif.frame.width(), 1}, 1)
                             + BytesFor({visible.width, 1}, kPixelBytes);
        const int64_t sums = part == visible ? 0 : RowReducer::SumBytes(part, !_gif.isInterlaced);
        const int64_t frame = part == reduced ? 0 : BytesFor(part, kPixelBytes);
        return rows + sums + frame + BytesFor(reduced, kPixelBytes);
    }

    QImage Decode(PixelSize wanted) override
    {
        const PixelSize reduced = ReducedFor(wanted);
        const QRect part = PartIn(reduced);
        QImage frame = ReadFrame(SizeOf(part));
        if (frame.isNull() || SizeOf(part) == reduced)
            return frame;
        return OnCanvas(frame, part, reduced);
    }

private:
    static constexpr int kPixelBytes = 4;

    PixelSize ReducedFor(PixelSize wanted) const
    {
        const PixelSize reduced = StoredSizeFor(wanted);
        const PixelSize canvas = _gif.canvas;
        // Shrunk by less than half, the picture is read whole and scaled afterwards, in less time than its sums take.
        if (reduced.width * 2 > canvas.width && reduced.height * 2 > canvas.height)
            return canvas;
        return reduced;
    }

    /// Where the shown part of the frame lies in a result of the canvas at `reduced`: from the first pixel that it
    /// reaches to one past the last, and never more pixels than it has.
    QRect PartIn(PixelSize reduced) const
    {
        const auto start = [](int at, int result, int whole) { return int(int64_t(at) * result / whole); };
        const auto end = [](int at, int result, int whole) { return int((int64_t(at) * result + whole - 1) / whole); };
        const PixelSize canvas = _gif.canvas;
        const int left = start(_visible.left(), reduced.width, canvas.width);
        const int top = start(_visible.top(), reduced.height, canvas.height);
        const int right = end(_visible.left() + _visible.width(), reduced.width, canvas.width);
        const int bottom = end(_visible.top() + _visible.height(), reduced.height, canvas.height);
        return QRect(left, top, std::min(right - left, _visible.width()), std::min(bottom - top, _visible.height()));
    }

    /// The shown part of the frame at `size`: whole, or shrunk as its rows come.
    QImage ReadFrame(PixelSize size)
    {
        const PixelSize visible = SizeOf(_visible);
        const auto bytes = [](const QRgb* pixels) { return reinterpret_cast<const uint8_t*>(pixels); };
        if (size == visible) {
            QImage whole(visible.width, visible.height, QImage::Format_ARGB32_Premultiplied);
            const auto copy = [&](int y, const QRgb* pixels) {
                std::memcpy(whole.scanLine(y), pixels, size_t(visible.width) * kPixelBytes);
            };
            return !whole.isNull() && ReadShownRows(copy) ? whole : QImage();
        }
        RowReducer result(visible, size, QImage::Format_ARGB32_Premultiplied);
        const auto add = [&](int y, const QRgb* pixels) { result.AddRows(y, bytes(pixels), 1); };
        return ReadShownRows(add) ? result.Result() : QImage();
    }

    using AddRow = std::function<void(int y, const QRgb* pixels)>;

    struct Pass {
        int first, step;
    };
    static constexpr Pass kInOrder[] = {{0, 1}};
    static constexpr Pass kInterlaced[] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};

    std::span<const Pass> Passes() const
    {
        return _gif.isInterlaced ? std::span<const Pass>(kInterlaced) : std::span<const Pass>(kInOrder);
    }

    /// Hands every shown row of the frame to `add`, as `ReadRows` does. A frame whose data ends after half of its
    /// rows is shown with what it has, as cut downloads leave it: the rows that are missing are those of the last
    /// pass, each shown as the row above it, or those at the bottom, shown as the canvas. False where the data ends
    /// before half of them, so that the rows made up never take more time than those decoded.
    bool ReadShownRows(const AddRow& add)
    {
        const int stored = ReadRows(add);
        if (stored >= _gif.frame.height())
            return true;
        if (stored < (_gif.frame.height() + 1) / 2) {
            _why = Base::Format("the data ends after %d of the frame's %d rows", stored, _gif.frame.height());
            return false;
        }
        _isDamaged = true;
        if (_gif.isInterlaced) {
            // The rows of the earlier passes, which hold every other row, are read again for the rows below them.
            ReadRows([&](int y, const QRgb* pixels) {
                if (y + 1 < _visible.height() && !IsStored(y + 1, stored))
                    add(y + 1, pixels);
            });
            return true;
        }
        const std::vector<QRgb> canvas(size_t(_visible.width()), _gif.background);
        for (int y = stored; y < _visible.height(); ++y)
            add(y, canvas.data());
        return true;
    }

    /// Whether row `y` of the frame is among the first `stored` in the order that they are stored.
    bool IsStored(int y, int stored) const
    {
        int before = 0;
        for (const auto [first, step] : Passes()) {
            if (y >= first && (y - first) % step == 0)
                return before + (y - first) / step < stored;
            before += (_gif.frame.height() - first + step - 1) / step;
        }
        return false;
    }

    /// Hands each shown row of the frame to `add`, with its place, in the order that they are stored: interlaced,
    /// every eighth from the first, then every eighth from the fifth, every fourth from the third and every second
    /// from the second. Answers how many rows of the frame were read whole, in that order, before the data ended; all
    /// of the frame's where every shown row was read.
    int ReadRows(const AddRow& add) const
    {
        GifLineReader data(_gif.data, _gif.frame.width(), _gif.frame.height());
        std::vector<uint8_t> entries(size_t(_gif.frame.width()));
        std::vector<QRgb> row(size_t(_visible.width()));
        const QRgb* palette = _palette.data();
        int rowsAdded = 0, rowsRead = 0;
        for (const auto [first, step] : Passes()) {
            // Rows below the canvas are read only where later ones are shown.
            for (int y = first; y < _gif.frame.height() && rowsAdded < _visible.height(); y += step) {
                if (!data.ReadRow(entries.data()))
                    return rowsRead;
                ++rowsRead;
                if (y >= _visible.height())
                    continue;
                const uint8_t* entry = entries.data();
                for (QRgb* pixel = row.data(); pixel < row.data() + row.size(); ++pixel, ++entry)
                    *pixel = palette[*entry];
                add(y, row.data());
                ++rowsAdded;
            }
        }
        return _gif.frame.height();
    }

    /// The frame, shrunk as `part` of a result of `reduced` pixels, on the canvas's background.
    QImage OnCanvas(const QImage& frame, const QRect& part, PixelSize reduced) const
    {
        QImage canvas(reduced.width, reduced.height, QImage::Format_ARGB32_Premultiplied);
        if (canvas.isNull())
            return {};
        canvas.fill(_gif.background);
        for (int y = 0; y < part.height(); ++y) {
            std::memcpy(canvas.scanLine(part.top() + y) + size_t(part.left()) * kPixelBytes, frame.constScanLine(y),
                        size_t(part.width()) * kPixelBytes);
        }
        return canvas;
    }

    const GifFrame _gif;
    const QRect _visible;             ///< Of the frame, on the canvas.
    std::array<QRgb, 256> _palette{}; ///< Premultiplied.
};

} // namespace

std::unique_ptr<PhotoDecoder> OpenGifPhoto(std::span<const uint8_t> bytes)
{
    const std::optional<GifFrame> gif = ReadGifFrame(bytes);
    return gif ? std::make_unique<GifPhotoDecoder>(*gif) : nullptr;
}

} // namespace AV
