#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace AV {

/// Turns the compressed data of a GIF frame, as it lies in the file in blocks of up to 255 bytes, into the palette
/// indices of its pixels, a run at a time, holding only its table of strings. Each code stands for at most as many
/// pixels as the table has entries, so that the work is bounded by the data that is there, whatever the frame
/// declares. One thread.
class GifLzwDecoder {
public:
    /// `blocks` begins at the length of the first block, after the byte that gives the smallest code size, from 1 to 8.
    GifLzwDecoder(std::span<const uint8_t> blocks, int minimumCodeSize);
    GifLzwDecoder(const GifLzwDecoder&) = delete;
    GifLzwDecoder& operator=(const GifLzwDecoder&) = delete;

    /// Writes the next `count` indices. False where the data ends, or is damaged, before all of them are had.
    bool Read(uint8_t* indices, size_t count);

private:
    static constexpr int kLongestCode = 12;
    static constexpr int kTableSize = 1 << kLongestCode;

    /// The code of the next string, whose entry is made by then; false at the end of the data or a code that cannot be.
    bool NextString(int& code);
    /// The next code of the current width; false where the data ends first.
    bool NextCode(int& code);
    void Restart();
    /// Writes the pixels of an entry's string, first to last.
    void Spell(int entry, uint8_t* pixels) const;
    /// Hands out what is left of a string that did not fit before; answers how many.
    size_t TakePending(uint8_t* indices, size_t count);

    const std::span<const uint8_t> _blocks;
    const int _minimumCodeSize;
    const int _clearCode;
    size_t _at = 0;       ///< The next byte of `_blocks`.
    size_t _blockEnd = 0; ///< One past the last byte of the block being read.
    uint32_t _bits = 0;   ///< Read from the data but not yet taken, the first in the lowest bit.
    int _bitCount = 0;
    int _codeWidth = 0;
    int _nextEntry = 0;
    int _previous = -1; ///< The code before, or -1 just after a clear.
    bool _hasEnded = false;
    uint16_t _prefixes[kTableSize] = {}; ///< For each entry, the entry it extends by one pixel.
    uint8_t _suffixes[kTableSize] = {};  ///< For each entry, its last pixel.
    uint8_t _firsts[kTableSize] = {};    ///< For each entry, its first pixel.
    uint16_t _lengths[kTableSize] = {};  ///< For each entry, its pixels.
    uint8_t _pending[kTableSize] = {};   ///< A string that did not fit where it was read.
    size_t _pendingAt = 0;
    size_t _pendingEnd = 0;
};

} // namespace AV
