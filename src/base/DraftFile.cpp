#include "base/DraftFile.h"

#include "base/Paths.h"
#include "base/UnfinishedFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Base {

namespace {

/// Restores errno when it ends, for cleaning up after a failure.
class KeepingErrno {
public:
    ~KeepingErrno() { errno = _reason; }

private:
    const int _reason = errno;
};

} // namespace

DraftFile::DraftFile(const std::string& folder)
{
    constexpr mode_t kReadableByAll = 0666; // less the umask, as for any new file
    const int descriptor = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kReadableByAll);
    if (descriptor >= 0) {
        _file.reset(fdopen(descriptor, "w"));
        if (!_file)
            close(descriptor);
        return;
    }
    // These say that the file system cannot do it; anything else, such as a folder that is not there, stands.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return;
    _namedPath = UnfinishedPathFor(JoinPath(folder, "draft"));
    _file = PI_File_Create(_namedPath);
}

DraftFile::~DraftFile()
{
    const KeepingErrno keeping;
    _file = nullptr;
    if (!_isPublished && !_namedPath.empty())
        unlink(_namedPath.c_str());
}

bool DraftFile::Publish(const std::string& path, Existing existing)
{
    if (!_file || std::fflush(_file.get()) != 0 || fsync(fileno(_file.get())) != 0)
        return false;

    if (existing == Existing::Keep) {
        _isPublished = _namedPath.empty() ? Link(path) : PI_Paths_MoveFile(_namedPath, path);
        return _isPublished;
    }
    if (_namedPath.empty()) {
        // A name comes only with a link, which never replaces; so the link is hidden and then renamed.
        const std::string hidden = UnfinishedPathFor(path);
        if (!Link(hidden))
            return false;
        _namedPath = hidden;
    }
    _isPublished = std::rename(_namedPath.c_str(), path.c_str()) == 0;
    return _isPublished;
}

bool DraftFile::Link(const std::string& path) const
{
    // Linking the descriptor itself needs a privilege; its entry in /proc does not.
    const std::string self = "/proc/self/fd/" + std::to_string(fileno(_file.get()));
    return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

} // namespace Base
