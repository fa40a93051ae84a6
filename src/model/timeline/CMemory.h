#pragma once

#include <cstdint>
#include <vector>

/// A block of bytes that is allocated once.
class CMemory {
public:
    /// False when the block holds bytes already, or the size does not fit in 32 bits.
    bool Alloc(int64_t size)
    {
        if (!_bytes.empty() || size < 0 || size > UINT32_MAX)
            return false;
        _bytes.resize(static_cast<size_t>(size));
        return true;
    }

    char* Pointer() { return _bytes.data(); }
    const char* Pointer() const { return _bytes.data(); }
    int64_t AllocSize() const { return static_cast<int64_t>(_bytes.size()); }

private:
    std::vector<char> _bytes;
};
