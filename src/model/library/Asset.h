#pragma once

#include "model/library/IAsset.h"

#include <map>

namespace LibraryModel {

/// The in-memory record of one catalogue entry.
class Asset final : public IAsset {
public:
    int GetID() const override { return _id; }
    const std::string& GetURL() const override { return _url; }
    AssetType GetAssetType() const override { return _assetType; }
    bool IsIMG() const override;
    AssetSource GetAssetSource() const override { return _assetSource; }
    const std::string& GetTitle() const override { return _title; }
    double GetDuration() const override { return _duration; }
    long GetPixelWidth() const override { return _pixelWidth; }
    long GetPixelHeight() const override { return _pixelHeight; }
    double GetFrameAspect() const override { return _frameAspect; }
    bool IsAssetDRMProtected() const override { return _isDRMProtected; }
    long GetIconDataSize() const override { return std::ssize(_iconData); }
    const std::vector<uint8_t>& GetIconData() const override { return _iconData; }
    long GetOrientation() const override { return _orientation; }

    long GetInputCount() const override { return std::ssize(_inputs); }
    std::string GetInput(long index, double& startPercent, double& durationPercent, bool& isPlaceholder) const override;
    std::string GetInputSourceRefID(long index) const override;
    double GetInputStartPercent(long index) const override { return _inputs[index].startPercent; }
    double GetInputDurationPercent(long index) const override { return _inputs[index].durationPercent; }

    bool HasKeyValue(const std::string& key) const override { return _keyValues.contains(key); }
    std::string GetKeyValue(const std::string& key) const override;
    long GetKeyValueCount() const override { return std::ssize(_keyValues); }
    std::string GetKeyValueKey(long index) const override;
    std::string GetKeyValueValue(long index) const override;

    void SetID(int id) override { _id = id; }
    void SetURL(std::string url) override { _url = std::move(url); }
    void SetAssetType(AssetType type) override { _assetType = type; }
    void SetAssetSource(AssetSource source) override { _assetSource = source; }
    void SetTitle(std::string title) override { _title = std::move(title); }
    void SetDuration(double seconds) override { _duration = seconds; }
    void SetPixelWidth(long width) override { _pixelWidth = static_cast<int32_t>(width); }
    void SetPixelHeight(long height) override { _pixelHeight = static_cast<int32_t>(height); }
    void SetFrameAspect(double aspect) override { _frameAspect = aspect; }
    void SetIsAssetDRMProtected(bool isProtected) override { _isDRMProtected = isProtected; }
    void SetIconData(std::vector<uint8_t> bytes) override { _iconData = std::move(bytes); }
    void SetOrientation(long degrees) override { _orientation = static_cast<int32_t>(degrees); }
    void SetInput(long index, double startPercent, double durationPercent, bool isPlaceholder, std::string sourceRefID,
                  std::string filePath) override;
    void SetKeyValue(const std::string& key, std::string value) override { _keyValues[key] = std::move(value); }

private:
    /// A drop zone of a template, or one of the two sides of a transition.
    struct AssetInputData {
        std::string sourceRefID;
        std::string filePath;
        bool isPlaceholder = false;
        double startPercent = 0;
        double durationPercent = 0;
    };

    AssetInputData InputOrEmpty(long index) const;
    std::pair<std::string, std::string> PairOrEmpty(long index) const;

    int32_t _id = -1;
    std::string _url;
    AssetType _assetType = atAll;
    AssetSource _assetSource = asNone;
    std::string _title;
    double _duration = 1.0;
    int32_t _pixelWidth = 0;
    int32_t _pixelHeight = 0;
    double _frameAspect = 0;
    std::vector<uint8_t> _iconData;
    bool _isDRMProtected = false;
    int32_t _orientation = 0;
    std::vector<AssetInputData> _inputs;
    std::map<std::string, std::string> _keyValues;
};

} // namespace LibraryModel
