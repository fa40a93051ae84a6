#pragma once

#include "base/Progress.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

/// An open file, or null. Close a written one with PI_File_Close to learn whether all of it arrived.
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

enum FileOpenMode { fomRead, fomWrite };

/// Writing truncates.
FileHandle PI_File_Create(const std::string& path);
FileHandle PI_File_Open(const std::string& path, FileOpenMode mode);
bool PI_File_Close(FileHandle& file);

/// False for a length of 0.
bool PI_File_WriteBinary(const FileHandle& file, const void* bytes, int64_t length);
bool PI_File_ReadBinary(const FileHandle& file, int64_t offset, void* buffer, int64_t length, int64_t& read);

/// -1 when the file cannot be opened.
int64_t PI_File_GetFileSize(const std::string& path);

/// Appends a whole file to `destination`. Answers the bytes copied, or -1 after a failure or a stop.
int64_t PI_File_CopyBinary(const std::string& sourcePath, const FileHandle& destination,
                           const ProgressCallback& progress);

namespace Base {

/// On failure these two leave the reason in errno.
std::optional<std::string> ReadFile(const std::string& path);

/// Even after a crash or power cut, the file holds either its old contents or all of the new ones. A link stays a
/// link, as a dotfile manager made it, and the file that it leads to is replaced; one that leads to no regular file
/// makes the write fail.
bool WriteFileAtomically(const std::string& path, std::string_view contents);

/// Why a file was not read. A file that is there but could not be opened or read just now (no descriptor free, an
/// interrupted or failing read, no memory, no access) may well be read at the next try: that failure passes. A file
/// refused for what it is does not.
struct ReadFailure {
    std::string reason;
    bool passes = false;
};

/// Reads a regular file, or a link to one, of at most `largest` bytes. Anything else (a folder, a FIFO, a device) is
/// refused without being read, so that nothing waits for a writer or reads without end; and so is a larger file.
std::optional<std::string> ReadRegularFile(const std::string& path, int64_t largest, ReadFailure& failure);

/// Renames `from`, or a link there as a link, to `to` unless something is at `to` already; then fails with EEXIST.
bool RenameWithoutReplacing(const std::string& from, const std::string& to);

} // namespace Base
