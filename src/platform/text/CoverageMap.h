#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

/// A picture of one byte a pixel that says how much of it is inked, top row first.
class CoverageMap {
public:
    /// Makes it blank at this size, in the memory that it already has where that suffices.
    void Reset(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    int RowBytes() const { return _rowBytes; }
    uint8_t* Row(int row) { return _pixels.data() + size_t(row) * _rowBytes; }
    const uint8_t* Row(int row) const { return _pixels.data() + size_t(row) * _rowBytes; }

private:
    int _width = 0;
    int _height = 0;
    int _rowBytes = 0;
    std::vector<uint8_t> _pixels;
};

} // namespace Platform
