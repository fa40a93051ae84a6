#include "base/Paths.h"

#include "base/Container.h"
#include "base/File.h"
#include "base/Log.h"
#include "base/Text.h"

#include <algorithm>
#include <boost/locale/encoding_utf.hpp>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>

namespace fs = std::filesystem;
using namespace Base;

namespace {

constexpr std::string_view kContainerToken = "?{app}";
constexpr std::string_view kBundleToken = "?{bundle}";

bool Exists(const std::string& path)
{
    std::error_code ignored;
    return fs::exists(path, ignored);
}

/// How a folder is written inside the given text: escaped in a URL, plain in a path.
std::string SpelledFor(std::string_view text, const std::string& folder)
{
    return PI_Paths_IsFileURL(text) ? PI_Paths_GetEscapedString(folder) : folder;
}

std::string DecodeUTF16(std::string_view bytes, bool bigEndian)
{
    std::u16string units;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(uint8_t(bytes[i + !bigEndian]) << 8 | uint8_t(bytes[i + bigEndian]));
    return boost::locale::conv::utf_to_utf<char>(units);
}

std::string DecodeText(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return DecodeUTF16(bytes.substr(2), bytes.starts_with('\xFE'));
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    if (!PI_utf8toutf16(bytes).empty())
        return std::string(bytes);

    std::wstring latin1;
    for (const unsigned char byte : bytes)
        latin1 += byte;
    return PI_utf16toutf8(latin1);
}

} // namespace

std::string PI_Paths_GetDocumentsPath()
{
    return Container::Documents();
}

std::string PI_Paths_GetContentPath()
{
    return JoinPath(Container::Bundle(), "Content");
}

std::string PI_Paths_GetAppDataPath()
{
    return PI_Paths_BuildLibPath("AppData");
}

std::string PI_Paths_BuildDocPath(std::string_view name)
{
    return JoinPath(Container::Documents(), name);
}

std::string PI_Paths_BuildDocSubFolderPath(std::string_view folder, std::string_view name, bool createFolder)
{
    const std::string folderPath = PI_Paths_BuildDocPath(folder);
    if (createFolder)
        CreateFolder(folderPath);
    return JoinPath(folderPath, name);
}

std::string PI_Paths_BuildLibPath(std::string_view name)
{
    return JoinPath(Container::Library(), name);
}

bool PI_Paths_FileExists(const std::string& pathOrURL)
{
    return Exists(pathOrURL) || Exists(PI_Paths_FileURLToPath(pathOrURL).value_or(""));
}

bool PI_Paths_RemoveFile(const std::string& path)
{
    std::error_code error;
    const auto removed = fs::remove_all(path, error);
    return !error && removed > 0;
}

bool PI_Paths_MoveFile(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;

    // Some file systems cannot refuse and rename in one step.
    return (errno == EINVAL || errno == ENOSYS) && !Exists(to) && std::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<std::string> PI_Paths_StringFromFileURL(const std::string& url)
{
    if (const auto bytes = ReadFile(PI_Paths_FileURLToPath(url).value_or("")))
        return DecodeText(*bytes);
    PI_LOG(AREA_PI, LOG_ERROR, "PI_Paths_StringFromFileURL, error = %s (%s)", std::strerror(errno), url.c_str());
    return std::nullopt;
}

std::string PI_Paths_FullToToken(std::string_view pathOrURL)
{
    // Only whole names count: "/data/kiv" is no part of "/data/kiv2" or "/mnt/data/kiv".
    const std::string root = SpelledFor(pathOrURL, Container::Root());
    const auto continuesName = [](unsigned char c) { return c >= 0x80 || std::isalnum(c) || std::strchr("-._", c); };

    std::string text(pathOrURL);
    for (size_t at = text.find(root); at != text.npos; at = text.find(root, at + 1)) {
        const size_t end = at + root.size();
        const bool begins = at == 0 || !continuesName(text[at - 1]) || text.substr(0, at) == "file://localhost";
        if (begins && (end == text.size() || text[end] == '/'))
            text.replace(at, root.size(), kContainerToken);
    }
    return text;
}

std::string PI_Paths_TokenToFull(std::string_view stored)
{
    return ReplaceAll(ReplaceAll(stored, kContainerToken, SpelledFor(stored, Container::Root())), kBundleToken,
                      SpelledFor(stored, Container::Bundle()));
}

bool PI_Paths_DeleteRenderFilesForProject(const std::string& projectName)
{
    const auto folder = RenderFolderOfProject(projectName);
    return folder && (!Exists(*folder) || PI_Paths_RemoveFile(*folder));
}

bool PI_Paths_RenameRenderFilesForProject(const std::string& oldName, const std::string& newName)
{
    const auto from = RenderFolderOfProject(oldName);
    const auto to = RenderFolderOfProject(newName);
    return from && to && PI_Paths_MoveFile(*from, *to);
}

namespace Base {

std::string RenderFilesFolder()
{
    return PI_Paths_BuildLibPath("RenderFiles");
}

std::optional<std::string> RenderFolderOfProject(std::string_view projectName)
{
    if (!IsPlainFileName(projectName))
        return std::nullopt;
    return JoinPath(RenderFilesFolder(), projectName);
}

bool IsPlainFileName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.size() <= NAME_MAX && name.find('/') == name.npos
           && name.find('\0') == name.npos;
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    return std::string(folder).append(folder.ends_with('/') ? "" : "/").append(name);
}

std::string ParentFolder(std::string_view path)
{
    return fs::path(path).parent_path();
}

std::string FileName(std::string_view path)
{
    return fs::path(path).filename();
}

std::string FileStem(std::string_view path)
{
    return fs::path(path).stem();
}

std::string FileExtension(std::string_view path)
{
    return fs::path(path).extension().string().erase(0, 1);
}

bool IsFolder(const std::string& path)
{
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

bool CreateFolder(const std::string& path)
{
    std::error_code ignored;
    fs::create_directories(path, ignored);
    return IsFolder(path);
}

std::vector<std::string> ListFolder(const std::string& path)
{
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator entry(path, error), end; !error && entry != end; entry.increment(error))
        names.push_back(entry->path().filename());
    std::ranges::sort(names);
    return names;
}

} // namespace Base
