#pragma once

#include "base/File.h"
#include "model/timeline/CMediaList.h"
#include "model/timeline/IKivArchiveable.h"

#include <map>
#include <optional>

namespace ArchiveModel {

/// Writes a project and its media as one archive (see ArchiveFormat.h), and checks the result. It writes in one pass
/// and in constant memory, so every size has to be known beforehand: media that cannot be copied as they are get
/// exported to temporary files first. Not for the main thread, but for `WriteAsync`.
class CKivArchive : public std::enable_shared_from_this<CKivArchive> {
public:
    /// Runs `Create` and `Write` on the archive queue, where one archive is written after the other.
    bool WriteAsync(std::string fileName, std::shared_ptr<IKivArchiveable> project, std::string path,
                    ProgressCallback callback);

    /// Takes the project's XML and its list of media.
    bool Create(std::string fileName, const IKivArchiveable& project);
    /// True when the archive was written and passed its check.
    bool Write(const std::string& path, ProgressCallback callback);

private:
    enum class Transfer { Complete, Cancelled, Failed };

    /// The final report of a run.
    struct Outcome {
        ProgressStatus status;
        std::string text;
        float fraction;
    };

    /// Writes and checks the archive under the hidden name `draft`; `path` is its real one, for the reports.
    Outcome WriteDraft(const std::string& draft, const std::string& path);

    /// Empty when the size of a media file cannot be found.
    XmlNodePtr CreateManifest(int64_t projectSize);
    int64_t FindSize(const CMediaInfo& media, int index);
    int64_t ExportSubstitute(const CMediaInfo& media, int index);

    Transfer TransferAllMedia(const FileHandle& file);
    bool TransferMedia(const FileHandle& file, const CMediaInfo& media);
    bool TransferFile(const FileHandle& file, int64_t fileID, const std::string& path) const;
    Outcome Validate(const std::string& path) const;
    static bool Publish(const std::string& draft, const std::string& path);
    void RemoveSubstitutes();

    ProgressResponse Report(ProgressStatus status, const std::string& text, float fraction) const;

    std::string _fileName;
    XmlNodePtr _projectNode;
    CMediaList _mediaList;
    /// The temporary exports, by file id.
    std::map<int64_t, std::string> _substitutes;
    ProgressCallback _callback;
};

} // namespace ArchiveModel
