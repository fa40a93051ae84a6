#include "img/engine/GraphFactory.h"

#include "img/engine/Archive.h"
#include "img/engine/SerializeTraverser.h"

namespace IMGEngine {
namespace {

Archive MakeSceneArchive(ArchiveDirection direction, std::string_view name = {}, std::string callerText = {})
{
    return {name, "Scene", "1.2", direction, std::move(callerText)};
}

Archive MakeReadingArchive(const ReadOptions& options)
{
    return MakeSceneArchive(options.asCopies ? adReadAsCopies : adRead);
}

Value TextOf(const Archive& archive)
{
    std::string text = archive.WriteArchiveToString();
    return text.empty() ? Value() : Value(std::move(text));
}

} // namespace

bool GraphFactory::WriteSubtree(Archive& archive, const ObjectPtr& root, const WriteOptions& options) const
{
    SerializeTraverser traverser(archive, root);
    traverser.SetGraphFactory(GetThisPtr());
    traverser.SetAddReferencedObjects(options.addReferencedObjects);
    traverser.SetIncludeScene(options.includeScene);
    return traverser.Write();
}

bool GraphFactory::WriteToArchiveXML(const std::string& file, const ObjectPtr& root, const WriteOptions& options) const
{
    Archive archive = MakeSceneArchive(adWrite, file, options.callerText);
    return WriteSubtree(archive, root, options) && archive.WriteArchiveToFile(file);
}

Value GraphFactory::WriteToArchiveXMLString(const ObjectPtr& root, const WriteOptions& options) const
{
    const bool isScene = root && root->IsKindOf("Scene");
    const std::string name = isScene ? root->Parms()["FileName"].GetValue().AsString() : "";
    Archive archive = MakeSceneArchive(adWrite, name, options.callerText);
    return WriteSubtree(archive, root, options) ? TextOf(archive) : Value();
}

Value GraphFactory::MultiWriteToArchiveXMLString(std::span<const ObjectPtr> roots, const WriteOptions& options) const
{
    Archive archive = MakeSceneArchive(adWrite, {}, options.callerText);
    const auto write = [&](const ObjectPtr& root) { return WriteSubtree(archive, root, options); };
    return std::ranges::all_of(roots, write) ? TextOf(archive) : Value();
}

Value GraphFactory::WriteStateToArchiveXMLString(const ObjectPtr& root, const std::string& callerText) const
{
    Archive archive = MakeSceneArchive(adStateWrite, {}, callerText);
    return WriteSubtree(archive, root, {}) ? TextOf(archive) : Value();
}

ObjectPtr GraphFactory::ReadArchive(Archive& archive, const ObjectPtr& attachTo, const ReadOptions& options,
                                    std::vector<ObjectPtr>* roots)
{
    SerializeTraverser traverser(archive);
    traverser.SetGraphFactory(GetThisPtr());
    traverser.SetIncludeClasses(options.includeClasses);
    traverser.SetExcludeClasses(options.excludeClasses);
    traverser.SetRootClass(options.rootClass);
    traverser.SetToDefaultTimes(options.toDefaultTimes);

    const DumpPause pause(*this);
    std::vector<ObjectPtr> listRoots;
    const ObjectPtr result = traverser.Read(&listRoots);
    if (attachTo && !result)
        return nullptr;

    for (const ObjectPtr& root : listRoots) {
        if (attachTo && root)
            RestoreConnection(attachTo->GetChildConnectionType(root), attachTo, root);
    }
    if (roots)
        *roots = std::move(listRoots);
    return result;
}

ObjectPtr GraphFactory::ReadFromArchiveXML(const std::string& file, const ReadOptions& options)
{
    return ReadFromArchiveXML(file, nullptr, options);
}

ObjectPtr GraphFactory::ReadFromArchiveXML(const std::string& file, const ObjectPtr& attachTo,
                                           const ReadOptions& options)
{
    Archive archive = MakeReadingArchive(options);
    return archive.ReadArchiveFromFile(file) ? ReadArchive(archive, attachTo, options, nullptr) : nullptr;
}

ObjectPtr GraphFactory::ReadFromArchiveXMLString(std::string_view text, const ReadOptions& options,
                                                 std::vector<ObjectPtr>* roots)
{
    return ReadFromArchiveXMLString(text, nullptr, options, roots);
}

ObjectPtr GraphFactory::ReadFromArchiveXMLString(std::string_view text, const ObjectPtr& attachTo,
                                                 const ReadOptions& options, std::vector<ObjectPtr>* roots)
{
    if (roots)
        roots->clear();
    Archive archive = MakeReadingArchive(options);
    return archive.ReadArchiveFromString(text) ? ReadArchive(archive, attachTo, options, roots) : nullptr;
}

ObjectPtr GraphFactory::ReadStateFromArchiveXMLString(std::string_view text)
{
    Archive archive = MakeSceneArchive(adStateRead);
    return archive.ReadArchiveFromString(text) ? ReadArchive(archive, nullptr, {}, nullptr) : nullptr;
}

} // namespace IMGEngine
