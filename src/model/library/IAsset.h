#pragma once

#include "model/library/AssetType.h"

#include <cstdint>
#include <string>
#include <vector>

namespace LibraryModel {

inline constexpr const char* aaVPLocation = "Location";
inline constexpr const char* aaAudioType = "AudioType";
inline constexpr const char* aaAudioBPM = "Bpm";
inline constexpr const char* aaAudioTrackNumber = "Track";

/// One entry of the catalogue: a photo, video or song of the user's, or an item of the shipped content.
/// A plain value: changing it stores nothing until it is handed to `IAssetLibrary::UpdateAsset`.
class IAsset {
public:
    virtual ~IAsset() = default;

    /// The row id, or -1 while the record is not stored. Ids do not survive an update; URLs do.
    virtual int GetID() const = 0;
    virtual const std::string& GetURL() const = 0;
    virtual AssetType GetAssetType() const = 0;
    /// Whether clips of this asset carry a scene: montages, titles and presets do.
    virtual bool IsIMG() const = 0;
    virtual AssetSource GetAssetSource() const = 0;
    virtual const std::string& GetTitle() const = 0;
    /// In seconds.
    virtual double GetDuration() const = 0;
    virtual long GetPixelWidth() const = 0;
    virtual long GetPixelHeight() const = 0;
    virtual double GetFrameAspect() const = 0;
    virtual bool IsAssetDRMProtected() const = 0;
    virtual long GetIconDataSize() const = 0;
    /// A JPEG or PNG file's bytes; empty when there is no icon.
    virtual const std::vector<uint8_t>& GetIconData() const = 0;
    /// The rotation of the source in degrees.
    virtual long GetOrientation() const = 0;

    virtual long GetInputCount() const = 0;
    /// Answers the path of the picture that the input shows. The two "percent" values are fractions for a transition,
    /// but seconds for a template. An index out of range gives the empty text and zeroes.
    virtual std::string GetInput(long index, double& startPercent, double& durationPercent,
                                 bool& isPlaceholder) const = 0;
    /// Empty for an index out of range.
    virtual std::string GetInputSourceRefID(long index) const = 0;
    /// The index must be in range.
    virtual double GetInputStartPercent(long index) const = 0;
    /// The index must be in range.
    virtual double GetInputDurationPercent(long index) const = 0;

    virtual bool HasKeyValue(const std::string& key) const = 0;
    /// Empty when the key is absent.
    virtual std::string GetKeyValue(const std::string& key) const = 0;
    virtual long GetKeyValueCount() const = 0;
    /// Pairs are counted in the byte order of their keys. Empty for an index out of range.
    virtual std::string GetKeyValueKey(long index) const = 0;
    virtual std::string GetKeyValueValue(long index) const = 0;

    virtual void SetID(int id) = 0;
    virtual void SetURL(std::string url) = 0;
    virtual void SetAssetType(AssetType type) = 0;
    virtual void SetAssetSource(AssetSource source) = 0;
    virtual void SetTitle(std::string title) = 0;
    virtual void SetDuration(double seconds) = 0;
    virtual void SetPixelWidth(long width) = 0;
    virtual void SetPixelHeight(long height) = 0;
    virtual void SetFrameAspect(double aspect) = 0;
    virtual void SetIsAssetDRMProtected(bool isProtected) = 0;
    virtual void SetIconData(std::vector<uint8_t> bytes) = 0;
    virtual void SetOrientation(long degrees) = 0;
    /// Grows the list with empty inputs when the index lies beyond it.
    virtual void SetInput(long index, double startPercent, double durationPercent, bool isPlaceholder,
                          std::string sourceRefID, std::string filePath) = 0;
    /// A key has one value: an earlier one is replaced.
    virtual void SetKeyValue(const std::string& key, std::string value) = 0;
};

} // namespace LibraryModel
