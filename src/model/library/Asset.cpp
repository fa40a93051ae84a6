#include "model/library/Asset.h"

namespace LibraryModel {

bool Asset::IsIMG() const
{
    return _assetType == atMontage || _assetType == atTitle || _assetType == atPreset;
}

std::string Asset::GetInput(long index, double& startPercent, double& durationPercent, bool& isPlaceholder) const
{
    const AssetInputData input = InputOrEmpty(index);
    startPercent = input.startPercent;
    durationPercent = input.durationPercent;
    isPlaceholder = input.isPlaceholder;
    return input.filePath;
}

std::string Asset::GetInputSourceRefID(long index) const
{
    return InputOrEmpty(index).sourceRefID;
}

void Asset::SetInput(long index, double startPercent, double durationPercent, bool isPlaceholder,
                     std::string sourceRefID, std::string filePath)
{
    if (index >= GetInputCount())
        _inputs.resize(index + 1);
    _inputs[index] = {std::move(sourceRefID), std::move(filePath), isPlaceholder, startPercent, durationPercent};
}

std::string Asset::GetKeyValue(const std::string& key) const
{
    const auto found = _keyValues.find(key);
    return found != _keyValues.end() ? found->second : std::string();
}

std::string Asset::GetKeyValueKey(long index) const
{
    return PairOrEmpty(index).first;
}

std::string Asset::GetKeyValueValue(long index) const
{
    return PairOrEmpty(index).second;
}

Asset::AssetInputData Asset::InputOrEmpty(long index) const
{
    return index >= 0 && index < GetInputCount() ? _inputs[index] : AssetInputData();
}

std::pair<std::string, std::string> Asset::PairOrEmpty(long index) const
{
    if (index < 0 || index >= GetKeyValueCount())
        return {};
    return *std::next(_keyValues.begin(), index);
}

} // namespace LibraryModel
