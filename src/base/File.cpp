#include "base/File.h"

#include "base/Log.h"
#include "base/Paths.h"
#include "base/UnfinishedFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kCopyPieceSize = 512'000;

/// Opens for reading without waiting for a writer, as opening a FIFO would.
FileHandle OpenWithoutWaiting(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    FileHandle file(fdopen(descriptor, "r"));
    if (!file)
        close(descriptor);
    return file;
}

bool IsRegularFile(const struct stat& status)
{
    return S_ISREG(status.st_mode);
}

/// Where writing `path` lands: at `path`, or where the links there lead in the end, which must be a regular file. A
/// link that leads nowhere, as to a disk that is not mounted, round in a loop, or to anything else, leaves errno set.
std::optional<std::string> WrittenPath(const std::string& path)
{
    // As many as the kernel follows.
    constexpr int kMostLinks = 40;
    std::string target = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat entry {};
        if (lstat(target.c_str(), &entry) != 0)
            return links == 0 && errno == ENOENT ? std::optional(target) : std::nullopt;
        if (!S_ISLNK(entry.st_mode)) {
            // What is at the path itself is replaced, whatever it is.
            if (links == 0 || IsRegularFile(entry))
                return target;
            errno = S_ISDIR(entry.st_mode) ? EISDIR : EINVAL;
            return std::nullopt;
        }

        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(target, error);
        if (error) {
            errno = error.value();
            return std::nullopt;
        }
        target = next.is_absolute() ? next : std::filesystem::path(target).parent_path() / next;
    }
    errno = ELOOP;
    return std::nullopt;
}

} // namespace

FileHandle PI_File_Create(const std::string& path)
{
    return PI_File_Open(path, fomWrite);
}

FileHandle PI_File_Open(const std::string& path, FileOpenMode mode)
{
    return FileHandle(std::fopen(path.c_str(), mode == fomRead ? "re" : "we"));
}

bool PI_File_Close(FileHandle& file)
{
    return file && std::fclose(file.release()) == 0;
}

bool PI_File_WriteBinary(const FileHandle& file, const void* bytes, int64_t length)
{
    return file && bytes && length > 0 && std::fwrite(bytes, 1, length, file.get()) == static_cast<size_t>(length);
}

bool PI_File_ReadBinary(const FileHandle& file, int64_t offset, void* buffer, int64_t length, int64_t& read)
{
    if (!file || offset < 0 || !buffer || length <= 0)
        return false;
    if (fseeko(file.get(), offset, SEEK_SET) != 0) {
        PI_LOG(AREA_PI, LOG_ERROR, "ERROR - PI_File_ReadBinary - '%d'\n", std::ferror(file.get()));
        return false;
    }
    read = static_cast<int64_t>(std::fread(buffer, 1, length, file.get()));
    return !std::ferror(file.get());
}

int64_t PI_File_GetFileSize(const std::string& path)
{
    const FileHandle file = PI_File_Open(path, fomRead);
    struct stat status;
    return file && fstat(fileno(file.get()), &status) == 0 ? status.st_size : -1;
}

int64_t PI_File_CopyBinary(const std::string& sourcePath, const FileHandle& destination,
                           const ProgressCallback& progress)
{
    const int64_t size = PI_File_GetFileSize(sourcePath);
    int64_t copied = 0;
    const auto report = [&](ProgressStatus status) {
        const float fraction = size > 0 ? static_cast<float>(double(copied) / double(size)) : status == psDone;
        return progress ? progress(status, sourcePath, fraction) : prContinue;
    };
    const auto endWith = [&](ProgressStatus status) {
        report(status);
        return status == psDone ? copied : -1;
    };

    const FileHandle source = PI_File_Open(sourcePath, fomRead);
    if (!source)
        return endWith(psError);
    report(psCopyingFile);

    std::vector<char> piece(kCopyPieceSize);
    while (const auto count = static_cast<int64_t>(std::fread(piece.data(), 1, piece.size(), source.get()))) {
        if (!PI_File_WriteBinary(destination, piece.data(), count))
            return endWith(psError);
        copied += count;
        if (report(psCopyingFile) == prStop)
            return endWith(psStopped);
    }
    if (std::ferror(source.get())) {
        PI_LOG(AREA_PI, LOG_ERROR, "Error in PI_File_Copybinary: %s", std::strerror(errno));
        return endWith(psError);
    }
    return endWith(psDone);
}

namespace Base {

std::optional<std::string> ReadFile(const std::string& path)
{
    const FileHandle file = PI_File_Open(path, fomRead);
    if (!file)
        return std::nullopt;

    std::string contents;
    char piece[16384];
    while (const size_t count = std::fread(piece, 1, sizeof piece, file.get()))
        contents.append(piece, count);
    return std::ferror(file.get()) ? std::nullopt : std::optional(std::move(contents));
}

std::optional<std::string> ReadRegularFile(const std::string& path, int64_t largest, ReadFailure& failure)
{
    const auto refuse = [&failure](std::string reason) {
        failure = {std::move(reason), false};
        return std::nullopt;
    };
    const auto fail = [&failure] {
        failure = {std::strerror(errno), true};
        return std::nullopt;
    };
    const std::string tooLarge = "it is larger than " + std::to_string(largest) + " bytes";
    const std::string notRegular = "it is not a regular file";

    // A FIFO or a device is never opened: opening one can wait for a writer, or do something of the device's own.
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return fail();
    if (!IsRegularFile(status))
        return refuse(notRegular);
    if (status.st_size > largest)
        return refuse(tooLarge);

    // The path may have been changed since; what was opened is what counts.
    const FileHandle file = OpenWithoutWaiting(path);
    if (!file || fstat(fileno(file.get()), &status) != 0)
        return fail();
    if (!IsRegularFile(status))
        return refuse(notRegular);

    // The file may grow while it is read, so the bound holds for the bytes read.
    std::string contents;
    char piece[16384];
    while (const size_t count = std::fread(piece, 1, sizeof piece, file.get())) {
        if (std::ssize(contents) + static_cast<int64_t>(count) > largest)
            return refuse(tooLarge);
        contents.append(piece, count);
    }
    if (std::ferror(file.get()))
        return fail();
    return contents;
}

bool RenameWithoutReplacing(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL)
        return false;
    // A file system that cannot rename so: a second name, which is never made over another, and then the first goes.
    return link(from.c_str(), to.c_str()) == 0 && unlink(from.c_str()) == 0;
}

bool WriteFileAtomically(const std::string& path, std::string_view contents)
{
    // The new file is made beside the one that it replaces, as a rename cannot leave its file system.
    const std::optional<std::string> target = WrittenPath(path);
    if (!target)
        return false;
    const std::string folder = ParentFolder(*target);
    const std::string draft = UnfinishedPathFor(JoinPath(folder.empty() ? "." : folder, FileName(*target)));

    FileHandle file = PI_File_Create(draft);
    if (file && (contents.empty() || PI_File_WriteBinary(file, contents.data(), std::ssize(contents)))
        && std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0 && PI_File_Close(file)
        && std::rename(draft.c_str(), target->c_str()) == 0)
        return true;

    const int reason = errno;
    std::remove(draft.c_str());
    errno = reason;
    return false;
}

} // namespace Base
