#include "archive/CKivArchive.h"

#include "archive/ArchiveCheck.h"
#include "archive/ArchiveFormat.h"
#include "base/Log.h"
#include "base/Paths.h"
#include "base/Queue.h"
#include "base/Text.h"
#include "base/UnfinishedFiles.h"
#include "model/library/AssetAccess.h"
#include "model/timeline/CXmlUtils.h"

#include <cerrno>
#include <cstring>
#include <libxml/tree.h>
#include <set>
#include <unistd.h>
#include <utility>

namespace ArchiveModel {

namespace {

Base::Queue& ArchiveQueue()
{
    static Base::SerialQueue queue("com.veskor.archiveQueue");
    return queue;
}

/// Hidden, like the archive itself: file sharing shows the documents folder, and a killed run cannot clean up.
std::string CreateTmpExportFilePath(int index, const std::string& extension)
{
    return Base::UnfinishedPathFor(PI_Paths_GetDocumentsPath() + "/") + Base::Format("-media%d", index) + extension;
}

using Attributes = std::initializer_list<std::pair<const char*, int64_t>>;

void AddFileElement(xmlNode& manifest, Attributes attributes, const std::string& name)
{
    xmlNode& element = CXmlUtils::AddChild(manifest, CXmlUtils::NewElement("File"));
    for (const auto& [attribute, value] : attributes)
        CXmlUtils::AddAttribute(element, attribute, CXmlUtils::ValueToString(value));
    xmlNodeSetContent(&element, BAD_CAST CXmlUtils::EscapeUTF8String(name).c_str());
}

bool Serialise(const XmlNodePtr& root, CMemory& document)
{
    return root && CXmlUtils::XmlNodeToMemoryAsDoc(*root, "1.0", xeUTF16, document);
}

bool WriteWord(const FileHandle& file, uint64_t word)
{
    return PI_File_WriteBinary(file, EncodeWord(word).data(), kWordSize);
}

/// Fails unless `writeData` appends exactly `size` bytes: a source may change while it is read.
bool WriteChunk(const FileHandle& file, uint64_t chunkID, int64_t size, const auto& writeData)
{
    if (size < 0 || !WriteWord(file, chunkID) || !WriteWord(file, static_cast<uint64_t>(size)))
        return false;
    const int64_t start = ftello(file.get());
    return writeData() && ftello(file.get()) - start == size;
}

bool WriteDocument(const FileHandle& file, uint64_t chunkID, const CMemory& document)
{
    return WriteChunk(file, chunkID, document.AllocSize(),
                      [&] { return PI_File_WriteBinary(file, document.Pointer(), document.AllocSize()); });
}

/// A full disk may not show before the data really go there.
bool SyncAndClose(FileHandle& file)
{
    const bool synced = std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
    return PI_File_Close(file) && synced;
}

} // namespace

bool CKivArchive::WriteAsync(std::string fileName, std::shared_ptr<IKivArchiveable> project, std::string path,
                             ProgressCallback callback)
{
    PI_LOG(AREA_ARCHIVE, LOG_DETAIL, ">> CKivArchive::WriteAsync\n");
    ArchiveQueue().Async([=, self = shared_from_this()] {
        // `Write` reports a project that gave no XML.
        self->Create(fileName, *project);
        self->Write(path, callback);
    });
    PI_LOG(AREA_ARCHIVE, LOG_DETAIL, ">> CKivArchive::WriteAsync - dispatched\n");
    return true;
}

bool CKivArchive::Create(std::string fileName, const IKivArchiveable& project)
{
    std::string error;
    _mediaList.Clear();
    _fileName = std::move(fileName);
    _projectNode = project.GetData(_mediaList, error);
    if (!_projectNode)
        PI_LOG(AREA_ARCHIVE, LOG_ERROR, ">>> The project gave no XML: '%s'\n", error.c_str());
    return _projectNode != nullptr;
}

bool CKivArchive::Write(const std::string& path, ProgressCallback callback)
{
    PI_LOG(AREA_ARCHIVE, LOG_DETAIL, ">>> CKivArchive::Write\n");
    _callback = std::move(callback);
    Report(psArchiving, path, 0);

    // The archive takes its name only once its check has passed, so that a kill, a full disk or a cancel never leaves
    // a part of one that could pass for the whole.
    const std::string draft = Base::UnfinishedPathFor(path);
    const auto [status, text, fraction] = WriteDraft(draft, path);
    RemoveSubstitutes();
    const bool isWritten = status == psDone && Publish(draft, path);
    if (!isWritten)
        PI_Paths_RemoveFile(draft);

    if (status == psDone && !isWritten)
        Report(psError, "The archive could not take its name", 0);
    else
        Report(status, text, fraction);
    return isWritten;
}

CKivArchive::Outcome CKivArchive::WriteDraft(const std::string& draft, const std::string& path)
{
    CMemory project;
    CMemory manifest;
    if (!Serialise(_projectNode, project))
        return {psError, "The project has a title or transition that cannot be exported", 0};
    if (!Serialise(CreateManifest(project.AllocSize()), manifest))
        return {psError, "A photo, video or song of the project cannot be read", 0};

    FileHandle file = PI_File_Create(draft);
    if (!file)
        return {psStopped, path, 0};

    PI_LOG(AREA_ARCHIVE, LOG_DETAIL, ">>> CKivArchive::Write - Writing Manifest and Project\n");
    const bool wroteDocuments = WriteWord(file, kArchiveID) && WriteDocument(file, kManifestID, manifest)
                                && WriteDocument(file, FileChunkID(kProjectFileID), project);
    Report(psArchiving, path, 1);
    const Transfer transfer = TransferAllMedia(file);
    const bool closed = transfer == Transfer::Complete ? SyncAndClose(file) : PI_File_Close(file);

    if (transfer == Transfer::Cancelled) {
        PI_LOG(AREA_ARCHIVE, LOG_WARN, "User cancelled export");
        return {psStopped, "", 0};
    }
    if (transfer == Transfer::Failed || !wroteDocuments || !closed)
        return {psError, "Error copying all Media", 1};
    return Validate(draft);
}

XmlNodePtr CKivArchive::CreateManifest(int64_t projectSize)
{
    XmlNodePtr manifest = CXmlUtils::NewElement("Manifest");
    CXmlUtils::AddAttribute(*manifest, "version", "1.0");
    AddFileElement(*manifest, {{"fileid", kProjectFileID}, {"filesize", projectSize}}, _fileName);

    _substitutes.clear();
    PI_LOG(AREA_ARCHIVE, LOG_DETAIL, ">>>> Creating Manifest Entry for Media\n");
    for (int index = 0; index < _mediaList.Count(); ++index) {
        const CMediaInfo& media = _mediaList[index];
        PI_LOG(AREA_ARCHIVE, LOG_DETAIL, ">>>>> Media File %d: '%s'\n", index, media.source.c_str());
        const int64_t size = FindSize(media, index);
        if (size < 0)
            return nullptr;

        const int64_t created = std::max<int64_t>(PI_GetAssetCreated(media.source), 0);
        AddFileElement(*manifest,
                       {{"fileid", media.fileID}, {"mediaid", media.mediaID}, {"filesize", size}, {"created", created}},
                       media.archiveName);
        PI_LOG(AREA_ARCHIVE, LOG_DETAIL,
               ">>>>> Media Entry: FileID'%ld', MediaId'%d', FileSize'%ld', Created'%ld',  Name'%s'\n", media.fileID,
               media.mediaID, size, created, media.archiveName.c_str());
    }
    PI_LOG(AREA_ARCHIVE, LOG_DETAIL, ">>>> Manifest Created\n");
    return manifest;
}

int64_t CKivArchive::FindSize(const CMediaInfo& media, int index)
{
    if (const auto substitute = _substitutes.find(media.fileID); substitute != _substitutes.end())
        return PI_File_GetFileSize(substitute->second);
    if (PI_Media_CanAccessFileForAssetURL(media.source) || PI_Media_CanAccessRawDataForAssetURL(media.source))
        return PI_GetAssetSize(media.source);
    return ExportSubstitute(media, index);
}

/// Answers the size of the export, or -1.
int64_t CKivArchive::ExportSubstitute(const CMediaInfo& media, int index)
{
    const ExportFormatExtensionInfo format = PI_Media_GetExportFormatAndExtension(media.source);
    if (format.fileType.empty() || format.extension.empty()) {
        PI_LOG(AREA_ARCHIVE, LOG_ERROR, ">>>>> Could not deduce format or extension path for '%s' \n",
               media.source.c_str());
        return -1;
    }

    const std::string path = CreateTmpExportFilePath(index, format.extension);
    PI_LOG(AREA_ARCHIVE, LOG_DETAIL, ">>>>> Export to: '%s'\n", path.c_str());
    if (!PI_ExportAssetFromURL(media.source, path, format.fileType, _callback)) {
        PI_LOG(AREA_ARCHIVE, LOG_ERROR, ">>>>> Export to: '%s' FAILED\n", path.c_str());
        return -1;
    }

    const int64_t size = PI_File_GetFileSize(path);
    if (size < 0)
        PI_LOG(AREA_ARCHIVE, LOG_ERROR, ">>>>> Filesize of '%s' is -1\n", path.c_str());
    else
        _substitutes[media.fileID] = path;
    return size;
}

CKivArchive::Transfer CKivArchive::TransferAllMedia(const FileHandle& file)
{
    PI_LOG(AREA_ARCHIVE, LOG_DETAIL, ">>> Transferring Media\n");
    std::set<int64_t> written;
    for (int index = 0; index < _mediaList.Count(); ++index) {
        const CMediaInfo& media = _mediaList[index];
        if (!written.insert(media.fileID).second)
            continue;
        if (Report(psCopyingFile, media.source, static_cast<float>(index) / static_cast<float>(_mediaList.Count()))
            == prStop)
            return Transfer::Cancelled;

        PI_LOG(AREA_ARCHIVE, LOG_DETAIL, ">>>> File '%d' ChunkID'%lld' File'%s'\n", index,
               static_cast<long long>(FileChunkID(media.fileID)), media.source.c_str());
        if (!TransferMedia(file, media)) {
            PI_LOG(AREA_ARCHIVE, LOG_ERROR, ">>> Error copying media '%s'\n", media.source.c_str());
            return Transfer::Failed;
        }
    }
    return Transfer::Complete;
}

bool CKivArchive::TransferMedia(const FileHandle& file, const CMediaInfo& media)
{
    if (const auto substitute = _substitutes.extract(media.fileID)) {
        const std::string& path = substitute.mapped();
        PI_LOG(AREA_ARCHIVE, LOG_DETAIL, ">>>> Substitute'%s'\n", path.c_str());
        const bool transferred = TransferFile(file, media.fileID, path);
        PI_Paths_RemoveFile(path);
        return transferred;
    }
    if (PI_Media_CanAccessFileForAssetURL(media.source))
        return TransferFile(file, media.fileID, media.source);

    return PI_Media_CanAccessRawDataForAssetURL(media.source)
           && WriteChunk(file, FileChunkID(media.fileID), PI_GetAssetSize(media.source),
                         [&] { return PI_WriteAssetFromURLToFile(file, media.source, _callback); });
}

bool CKivArchive::TransferFile(const FileHandle& file, int64_t fileID, const std::string& path) const
{
    return WriteChunk(file, FileChunkID(fileID), PI_File_GetFileSize(path),
                      [&] { return PI_File_CopyBinary(path, file, _callback) >= 0; });
}

CKivArchive::Outcome CKivArchive::Validate(const std::string& path) const
{
    PI_LOG(AREA_ARCHIVE, LOG_DETAIL, ">>> Transferred Media. Validating...\n");
    Report(psValidating, "", 0);
    std::string error;
    const bool valid = CheckArchive(path, error);
    Report(psValidating, "", 1);

    if (!valid) {
        PI_LOG(AREA_ARCHIVE, LOG_ERROR, ">>> ARCHIVE COMPLETED. !!!!! ERROR:'%s'\n", error.c_str());
        return {psError, error, 0};
    }
    PI_LOG(AREA_ARCHIVE, LOG_DETAIL, ">>> ARCHIVE COMPLETED.");
    return {psDone, "", 1};
}

bool CKivArchive::Publish(const std::string& draft, const std::string& path)
{
    if (std::rename(draft.c_str(), path.c_str()) == 0)
        return true;
    PI_LOG(AREA_ARCHIVE, LOG_ERROR, ">>> Cannot rename the archive to '%s': %s\n", path.c_str(), std::strerror(errno));
    return false;
}

/// What a run that ended early did not copy.
void CKivArchive::RemoveSubstitutes()
{
    for (const auto& [fileID, substitute] : std::exchange(_substitutes, {}))
        PI_Paths_RemoveFile(substitute);
}

ProgressResponse CKivArchive::Report(ProgressStatus status, const std::string& text, float fraction) const
{
    return _callback ? _callback(status, text, fraction) : prContinue;
}

} // namespace ArchiveModel
