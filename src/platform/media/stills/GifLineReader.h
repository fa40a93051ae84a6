#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include <gif_lib.h>

namespace AV {

/// Turns the compressed data of a GIF frame into the palette indices of its rows, one row at a time, with the
/// format's library, which holds only its table of strings and reads the data no further than the rows asked for. Each
/// code stands for at most as many pixels as the table has entries, so that the work is bounded by the data that is
/// there, whatever the frame declares. One thread.
class GifLineReader {
public:
    /// The most that the library holds while it reads, in bytes: its table of strings and its state, 26 KiB.
    static constexpr int64_t kLibraryBytes = int64_t(32) << 10;

    /// `data` begins at the byte that gives the smallest code size, and runs on to the end of the file; the frame is
    /// `width` by `height` pixels. Both must outlive the reader.
    GifLineReader(std::span<const uint8_t> data, int width, int height);
    GifLineReader(const GifLineReader&) = delete;
    GifLineReader& operator=(const GifLineReader&) = delete;

    /// Writes the indices of the next row, `width` of them. False where the data ends, or is damaged, before all of
    /// them are had.
    bool ReadRow(uint8_t* indices);

private:
    struct Close {
        void operator()(GifFileType* gif) const;
    };

    /// Reads as far as the frame's first row. False where the data does not begin as a frame's does.
    bool Open();
    /// Hands the library the header, then the data.
    static int ReadFrom(GifFileType* gif, GifByteType* bytes, int count);
    std::span<const uint8_t> Unread() const;

    /// The library reads a frame only after a screen and the frame's descriptor. It is handed ones of this reader's
    /// own, of the frame's size and without colours, so that it reads the frame that the photo chose, and none of the
    /// file's tables.
    static constexpr size_t kHeaderBytes = 6 + 7 + 10;
    std::array<uint8_t, kHeaderBytes> _header{};
    const std::span<const uint8_t> _data;
    const int _width;
    size_t _at = 0; ///< Of the header and then the data, the next byte that the library reads.
    std::unique_ptr<GifFileType, Close> _gif;
};

} // namespace AV
