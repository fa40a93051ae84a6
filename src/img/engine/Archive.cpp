#include "img/engine/Archive.h"

#include "base/File.h"
#include "img/engine/ArchiveXML.h"
#include "img/engine/ResDebug.h"
#include "img/engine/ValueUtilities.h"

namespace IMGEngine {
namespace {

constexpr char kRootElement[] = "imgDocument";

} // namespace

Archive::Archive(std::string_view name, std::string_view type, std::string_view version, ArchiveDirection direction,
                 std::string callerText)
    : _direction(direction)
    , _callerText(std::move(callerText))
    , _root(kRootElement)
{
    _root.AddAttribute("Name", ValueUtilities::SystemToPath(name));
    _root.AddAttribute("Type", type);
    _root.AddAttribute("Version", version);
}

bool Archive::WriteArchiveToFile(const std::string& path) const
{
    const std::string text = WriteArchiveToString();
    return !text.empty() && Base::WriteFileAtomically(path, text);
}

std::string Archive::WriteArchiveToString() const
{
    std::string text = ArchiveXML::Write(_root);
    if (text.empty())
        IMG_TRACE(moduleEngine, topicArchive, "Archive(%p)::WriteArchiveToFile() - Failed!!!\n", Address());
    return text;
}

bool Archive::ReadArchiveFromFile(const std::string& path)
{
    auto root = ArchiveXML::Read(Base::ReadFile(path).value_or(""), ArchiveXML::Encoding::AsDeclared);
    if (!root) {
        IMG_TRACE(moduleEngine, topicArchive,
                  "Archive(%p)::ReadArchiveFromFile() - Could not load archive from file %s!!!\n", Address(),
                  path.c_str());
    }
    return root && AdoptRoot(std::move(*root), "ReadArchiveFromXMLObject");
}

bool Archive::ReadArchiveFromString(std::string_view text)
{
    auto root = ArchiveXML::Read(text, ArchiveXML::Encoding::UTF8);
    if (!root) {
        IMG_TRACE(moduleEngine, topicArchive,
                  "Archive(%p)::ReadArchiveFromString() - Could not load archive from string!!!\n", Address());
    }
    return root && AdoptRoot(std::move(*root), "ReadArchiveFromString");
}

bool Archive::AdoptRoot(ArchiveItem root, const char* operation)
{
    if (root.GetName() != kRootElement) {
        IMG_TRACE(moduleEngine, topicFailure, "Archive(%p)::%s() - Could not find imgDocument!!!\n", Address(),
                  operation);
        return false;
    }
    _root = std::move(root);
    return true;
}

} // namespace IMGEngine
