#include "archive/ArchiveCheck.h"

#include "archive/ArchiveFormat.h"
#include "base/File.h"
#include "base/Text.h"

#include <climits>
#include <libxml/parser.h>
#include <set>
#include <vector>

namespace ArchiveModel {

namespace {

constexpr const char* kShortRead = "Incorrect amount of bytes read";

/// Ends a check. It never leaves this file.
struct Fault {
    std::string reason;
};

void Require(bool condition, std::string_view otherwise)
{
    if (!condition)
        throw Fault{std::string(otherwise)};
}

bool Passes(const auto& check, std::string& error)
{
    try {
        check();
        return true;
    } catch (const Fault& fault) {
        error = fault.reason;
        return false;
    }
}

/// Where a chunk's data lie.
struct stFileInfo {
    int64_t offset = 0;
    int64_t size = 0;
};

/// Walks from one chunk header to the next.
class ChunkReader {
public:
    explicit ChunkReader(const std::string& path)
        : _file(PI_File_Open(path, fomRead))
        , _fileSize(PI_File_GetFileSize(path))
    {
        Require(_file && _fileSize >= 0, "Could not Open");
    }

    bool AtEnd() const { return _offset == _fileSize; }

    uint64_t ReadWord(const char* onError = "Could not Read", const char* onShortRead = kShortRead)
    {
        WordBytes bytes{};
        int64_t count = 0;
        Require(PI_File_ReadBinary(_file, _offset, bytes.data(), kWordSize, count), onError);
        Require(count == kWordSize, onShortRead);
        _offset += kWordSize;
        return DecodeWord(bytes);
    }

    stFileInfo SkipData(uint64_t size)
    {
        Require(_offset <= _fileSize && size <= static_cast<uint64_t>(_fileSize - _offset),
                "Chunk does not end within the file");
        const stFileInfo chunk{.offset = _offset, .size = static_cast<int64_t>(size)};
        _offset += chunk.size;
        return chunk;
    }

    std::string ReadData(const stFileInfo& chunk) const
    {
        std::string bytes(static_cast<size_t>(chunk.size), '\0');
        int64_t count = 0;
        Require(bytes.empty() || PI_File_ReadBinary(_file, chunk.offset, bytes.data(), chunk.size, count),
                "Could not Read");
        Require(count == chunk.size, kShortRead);
        return bytes;
    }

private:
    FileHandle _file;
    int64_t _fileSize;
    int64_t _offset = 0;
};

ChunkSizes ReadMediaChunks(ChunkReader& reader)
{
    ChunkSizes sizes;
    while (!reader.AtEnd()) {
        const uint64_t chunkID = reader.ReadWord("Read Error");
        const int64_t fileID = FileIDOf(chunkID);
        Require(IsFileChunk(chunkID), "File Chunk signature wrong");
        Require(fileID != kProjectFileID && !sizes.contains(fileID), "File Chunk ID not unique");
        sizes[fileID] = reader.SkipData(reader.ReadWord("Read Error", "Missing chunksize")).size;
    }
    return sizes;
}

struct stManifestEntry {
    int64_t fileid = 0;
    int64_t mediaid = 0;
    int64_t filesize = 0;
    int64_t created = 0;
    std::string fileName;
};

struct NumberAttribute {
    const char* name;
    const char* whenAbsent;
    const char* whenNoNumber;
};

constexpr NumberAttribute kFileID{"fileid", "Manifest Attribute fileid not Found", "Error reading fileid value"};
constexpr NumberAttribute kMediaID{"mediaid", "Manifest Attribute mediaid not Found", "Error reading mediaid value"};
constexpr NumberAttribute kFileSize{"filesize", "Manifest Attribute filesize not Found",
                                    "Error reading filesize value"};
constexpr NumberAttribute kCreated{"created", "Manifest Attribute created not Found", "Error reading created value"};

int64_t ReadNumber(const xmlNode& element, const NumberAttribute& attribute)
{
    const std::unique_ptr<xmlChar, xmlFreeFunc> text(xmlGetProp(&element, BAD_CAST attribute.name), xmlFree);
    Require(text != nullptr, attribute.whenAbsent);
    const std::optional<int64_t> number = Base::ParseInteger(reinterpret_cast<const char*>(text.get()));
    Require(number.has_value(), attribute.whenNoNumber);
    return *number;
}

/// Empty for the project's own element.
std::optional<stManifestEntry> ReadEntry(const xmlNode& element)
{
    stManifestEntry entry;
    entry.fileid = ReadNumber(element, kFileID);
    if (entry.fileid == kProjectFileID) {
        ReadNumber(element, kFileSize);
        return std::nullopt;
    }

    entry.mediaid = ReadNumber(element, kMediaID);
    entry.filesize = ReadNumber(element, kFileSize);
    entry.created = ReadNumber(element, kCreated);
    const xmlNode* name = element.children;
    Require(name && name->type == XML_TEXT_NODE && name->content, "Filename not found!");
    entry.fileName = reinterpret_cast<const char*>(name->content);
    return entry;
}

std::vector<stManifestEntry> ReadManifest(std::string_view bytes)
{
    constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    const int size = bytes.size() <= INT_MAX ? static_cast<int>(bytes.size()) : 0;
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(
        xmlReadMemory(bytes.data(), size, nullptr, nullptr, kOptions), xmlFreeDoc);
    Require(document != nullptr, "Could not load Manifest XML");
    xmlNode* root = xmlDocGetRootElement(document.get());
    Require(root && xmlStrEqual(root->name, BAD_CAST "Manifest"), "Manifest Element Error");

    std::vector<stManifestEntry> entries;
    for (xmlNode* element = xmlFirstElementChild(root); element; element = xmlNextElementSibling(element)) {
        if (std::optional<stManifestEntry> entry = ReadEntry(*element))
            entries.push_back(std::move(*entry));
    }
    return entries;
}

void MatchEntries(const std::vector<stManifestEntry>& entries, const ChunkSizes& chunks)
{
    std::set<int64_t> mediaIDs;
    for (const stManifestEntry& entry : entries)
        Require(mediaIDs.insert(entry.mediaid).second, "mediaid not unique");

    std::map<int64_t, std::string> names;
    for (const stManifestEntry& entry : entries) {
        const std::string& firstName = names.emplace(entry.fileid, entry.fileName).first->second;
        Require(firstName == entry.fileName, "same fileid points to two filenames");
    }
    Require(names.size() == chunks.size(), "Chunk Count and Manifest Count do not match");

    for (const stManifestEntry& entry : entries) {
        Require(chunks.contains(entry.fileid), "fileid not found as chunk");
        Require(chunks.at(entry.fileid) == entry.filesize, "File size in Manifest does not equal chunk size");
    }
    for (const stManifestEntry& entry : entries)
        Require(entry.created >= 0, "created date < 0");
}

} // namespace

bool CheckArchive(const std::string& path, std::string& error)
{
    ChunkSizes mediaChunks;
    std::string manifest;
    const auto readContainer = [&] {
        ChunkReader reader(path);
        Require(reader.ReadWord() == kArchiveID, "Archive ID");
        Require(reader.ReadWord() == kManifestID, "Manifest ID");
        const stFileInfo manifestChunk = reader.SkipData(reader.ReadWord());

        const uint64_t projectID = reader.ReadWord();
        Require(IsFileChunk(projectID), "File ID (no number)");
        Require(FileIDOf(projectID) == kProjectFileID, "File ID (0000)");
        reader.SkipData(reader.ReadWord());

        mediaChunks = ReadMediaChunks(reader);
        manifest = reader.ReadData(manifestChunk);
    };
    return Passes(readContainer, error) && ValidateManifest(mediaChunks, manifest, error);
}

bool ValidateManifest(const ChunkSizes& mediaChunks, std::string_view manifest, std::string& error)
{
    return Passes([&] { MatchEntries(ReadManifest(manifest), mediaChunks); }, error);
}

} // namespace ArchiveModel
