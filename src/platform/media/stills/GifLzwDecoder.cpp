#include "platform/media/stills/GifLzwDecoder.h"

#include "base/Assert.h"

#include <algorithm>
#include <cstring>

namespace AV {

GifLzwDecoder::GifLzwDecoder(std::span<const uint8_t> blocks, int minimumCodeSize)
    : _blocks(blocks)
    , _minimumCodeSize(minimumCodeSize)
    , _clearCode(1 << minimumCodeSize)
{
    KIV_ASSERT(minimumCodeSize >= 1 && minimumCodeSize <= 8);
    for (int root = 0; root < _clearCode; ++root) {
        _suffixes[root] = uint8_t(root);
        _firsts[root] = uint8_t(root);
        _lengths[root] = 1;
    }
    Restart();
}

void GifLzwDecoder::Restart()
{
    _codeWidth = _minimumCodeSize + 1;
    _nextEntry = _clearCode + 2;
    _previous = -1;
}

bool GifLzwDecoder::Read(uint8_t* indices, size_t count)
{
    size_t at = TakePending(indices, count);
    while (at < count) {
        int code = 0;
        if (!NextString(code))
            return false;
        const size_t length = _lengths[code];
        if (length <= count - at) {
            Spell(code, indices + at);
            at += length;
        } else {
            Spell(code, _pending);
            _pendingAt = 0;
            _pendingEnd = length;
            at += TakePending(indices + at, count - at);
        }
    }
    return true;
}

size_t GifLzwDecoder::TakePending(uint8_t* indices, size_t count)
{
    const size_t taken = std::min(count, _pendingEnd - _pendingAt);
    std::memcpy(indices, _pending + _pendingAt, taken);
    _pendingAt += taken;
    return taken;
}

void GifLzwDecoder::Spell(int entry, uint8_t* pixels) const
{
    for (size_t at = _lengths[entry]; at > 0; --at) {
        pixels[at - 1] = _suffixes[entry];
        entry = _prefixes[entry];
    }
}

bool GifLzwDecoder::NextString(int& code)
{
    const int endCode = _clearCode + 1;
    do {
        if (!NextCode(code) || code == endCode)
            return false;
        if (code == _clearCode)
            Restart();
    } while (code == _clearCode);

    // The first code after a clear stands for one pixel.
    if (_previous < 0) {
        _previous = code;
        return code < _clearCode;
    }
    if (code > _nextEntry)
        return false;
    // Each code but that makes an entry: the string before, and the first pixel of this one. A code for the entry
    // about to be made is the string before and its own first pixel.
    if (_nextEntry < kTableSize) {
        const uint8_t first = code < _nextEntry ? _firsts[code] : _firsts[_previous];
        _prefixes[_nextEntry] = uint16_t(_previous);
        _suffixes[_nextEntry] = first;
        _firsts[_nextEntry] = _firsts[_previous];
        _lengths[_nextEntry] = uint16_t(_lengths[_previous] + 1);
        ++_nextEntry;
        if (_nextEntry == 1 << _codeWidth && _codeWidth < kLongestCode)
            ++_codeWidth;
    }
    _previous = code;
    return true;
}

bool GifLzwDecoder::NextCode(int& code)
{
    while (_bitCount < _codeWidth) {
        if (_at == _blockEnd) {
            // A block of no bytes ends the data; so does the end of the file.
            if (_hasEnded || _at >= _blocks.size() || _blocks[_at] == 0) {
                _hasEnded = true;
                return false;
            }
            _blockEnd = std::min(_blocks.size(), _at + 1 + _blocks[_at]);
            ++_at;
            continue;
        }
        _bits |= uint32_t(_blocks[_at++]) << _bitCount;
        _bitCount += 8;
    }
    code = int(_bits & ((1u << _codeWidth) - 1));
    _bits >>= _codeWidth;
    _bitCount -= _codeWidth;
    return true;
}

} // namespace AV
