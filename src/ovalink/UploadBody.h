#pragma once

#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

/// The body of an upload: a prefix, the bytes of a file and a suffix, handed out piece by piece so that no more
/// than one piece of the file is ever in memory.
class UploadBody {
public:
    static constexpr size_t pieceSize = 32768;

    /// Empty when `path` is not a readable regular file.
    static std::optional<UploadBody> open(std::string prefix, const std::string& path, std::string suffix);

    uint64_t fileSize() const { return _fileSize; }
    uint64_t length() const { return _length; }
    uint64_t bytesWritten() const { return _bytesWritten; }

    /// The bytes to write next, none after the suffix. No value when the file cannot be read or no longer has the
    /// length it was opened with; the suffix is then held back, so that the receiver never sees a whole body.
    std::optional<std::string_view> pending();
    /// Marks the first `count` pending bytes as written.
    void advance(size_t count);

private:
    UploadBody() = default;

    bool readPiece();

    std::ifstream _fileStream;
    uint64_t _fileSize = 0;
    uint64_t _fileBytesRead = 0;
    uint64_t _length = 0;
    uint64_t _bytesWritten = 0;
    std::string _suffix;
    /// The piece being written, of which everything from `_bufferOffset` on is pending.
    std::string _buffer;
    size_t _bufferOffset = 0;
};
