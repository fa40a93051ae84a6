#include "ovalink/UploadBody.h"

#include <filesystem>

std::optional<UploadBody> UploadBody::open(std::string prefix, const std::string& path, std::string suffix)
{
    UploadBody body;
    std::error_code error;
    body._fileSize = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    body._fileStream.open(path, std::ios::binary);
    if (!body._fileStream)
        return std::nullopt;

    body._length = prefix.size() + body._fileSize + suffix.size();
    body._buffer = std::move(prefix);
    body._suffix = std::move(suffix);
    return body;
}

std::optional<std::string_view> UploadBody::pending()
{
    if (_bufferOffset == _buffer.size() && _fileStream.is_open() && !readPiece())
        return std::nullopt;
    return std::string_view(_buffer).substr(_bufferOffset);
}

void UploadBody::advance(size_t count)
{
    _bufferOffset += count;
    _bytesWritten += count;
}

bool UploadBody::readPiece()
{
    _buffer.resize(pieceSize);
    _fileStream.read(_buffer.data(), pieceSize);
    _buffer.resize(static_cast<size_t>(_fileStream.gcount()));
    _bufferOffset = 0;
    _fileBytesRead += _buffer.size();
    if (_fileStream.bad() || _fileBytesRead > _fileSize)
        return false;
    if (!_buffer.empty())
        return true;

    _fileStream.close();
    _buffer = std::move(_suffix);
    return _fileBytesRead == _fileSize;
}
