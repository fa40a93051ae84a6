#include "img/adapter/TitleScene.h"

#include "img/adapter/IIMGInstance.h"

namespace IMGAdapter {
namespace {

/// Answers the model's questions from an instance of its own.
class TitleScene final : public LibraryModel::ITitleScene {
public:
    explicit TitleScene(std::shared_ptr<IIMGInstance> instance)
        : _instance(std::move(instance))
        , _edit(_instance->GetSceneEdit())
    {
    }

    void CreateSceneFromFile(const std::string& fileURL) override { _edit->CreateSceneFromFile(fileURL); }
    bool CreateSceneFromString(const std::string& xml) override { return _edit->CreateSceneFromString(xml) >= 0; }

    std::string WriteSceneToString(const std::string& description) override
    {
        return _edit->WriteSceneToString(description);
    }

    double GetDuration() override { return _edit->GetDuration(); }

    std::vector<LibraryModel::stSceneInput> GetInputs() override
    {
        const auto processing = _instance->GetProcessing();
        std::vector<LibraryModel::stSceneInput> inputs;
        for (long index = 0; index < processing->GetInputCount(); ++index) {
            LibraryModel::stSceneInput& input = inputs.emplace_back();
            input.filePath = processing->GetInputData(index, input.start, input.end);
            input.sourceRefID = processing->GetInputSourceRefID(index);
            input.dropZone = processing->GetInputDropzone(index);
        }
        return inputs;
    }

    std::vector<long> GetObjects(const std::string& kind) override
    {
        std::vector<long> objectIDs;
        for (long index = 0; index < _edit->GetObjectCount(kind); ++index)
            objectIDs.push_back(_edit->GetObject(kind, index));
        return objectIDs;
    }

    std::string GetParmString(long objectID, const std::string& parmName) override
    {
        return _instance->GetParmString(objectID, parmName);
    }

    double GetKeyValue(long keyframerID, const std::string& parmName, long index) override
    {
        const auto object = _edit->GetObjectByID(keyframerID);
        return object ? object->GetKeyframer()->GetKey(parmName, index).value : 0;
    }

private:
    std::shared_ptr<IIMGInstance> _instance;
    std::shared_ptr<IIMGSceneEdit> _edit;
};

} // namespace

std::unique_ptr<LibraryModel::ITitleScene> CreateTitleScene()
{
    auto instance = CreateIMGInstance();
    return instance->Initialize(instanceInternal, nullptr) ? std::make_unique<TitleScene>(std::move(instance))
                                                           : nullptr;
}

} // namespace IMGAdapter
