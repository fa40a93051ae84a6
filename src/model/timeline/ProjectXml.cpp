// The project as the desktop editor reads it. Names and order of elements and attributes are fixed, oddities included.

#include "base/Paths.h"
#include "base/Text.h"
#include "model/library/AssetAccess.h"
#include "model/library/ITitleScene.h"
#include "model/timeline/CMediaList.h"
#include "model/timeline/CXmlUtils.h"
#include "model/timeline/Timeline.h"

#include <array>
#include <cstdio>
#include <libxml/tree.h>
#include <span>

namespace TimelineModel {

using namespace LibraryModel;

namespace {

constexpr std::array kTrackTypeNames{"ttPrimaryVideo", "ttBackgroundAudio", "ttVoiceOver", "ttVideo", "ttAudio"};
constexpr std::array kFitModeNames{"fmAspectFit", "fmAspectFill", "fmStretchToFill"};
constexpr std::array kAssetTypeNames{"atUnknown",        "atVideo",       "atPhoto",       "atAudio",   "atVFilter",
                                     "atAFilter",        "atVTransition", "atATransition", "atSoundFX", "atMontage",
                                     "atGeneratedMusic", "atTitle",       "atPreset"};
constexpr std::pair<uint64_t, const char*> kStreamNames[] = {
    {sbVideo, "sbVideo"}, {sbAudio, "sbAudio"}, {sbMuxed, "sbMuxed"}};

std::string NameOf(int value, std::span<const char* const> names, const char* otherwise)
{
    return value >= 0 && value < std::ssize(names) ? names[static_cast<size_t>(value)] : otherwise;
}

std::string AssetTypeName(AssetType type)
{
    return NameOf(type, kAssetTypeNames, "atUndefined");
}

std::string StreamNames(uint64_t streams)
{
    std::string names;
    for (const auto& [bit, name] : kStreamNames) {
        if (streams & bit)
            names.append(names.empty() ? "" : "|").append(name);
    }
    return names;
}

const char* RotationName(long degrees)
{
    switch (degrees) {
    case 90:
        return "Right90";
    case 180:
        return "Invert180";
    case 270:
        return "Left90";
    default:
        return "";
    }
}

/// Null for a transition that the desktop editor does not have.
const char* TransitionName(const Clip& transition)
{
    const auto names = [&](const char* effect) { return transition.GetAssetURL().find(effect) != std::string::npos; };
    if (transition.GetAssetType() == atATransition || names("crossdissolve"))
        return "Default";
    return names("diptoblack") ? "FadeThroughBlack" : nullptr;
}

void AddText(xmlNode& element, const char* name, const std::string& value)
{
    CXmlUtils::AddAttribute(element, name, value);
}

void AddInteger(xmlNode& element, const char* name, int64_t value)
{
    AddText(element, name, CXmlUtils::ValueToString(value));
}

void AddReal(xmlNode& element, const char* name, double value)
{
    AddText(element, name, Base::Format("%f", value));
}

void AddPose(xmlNode& parent, const char* name, const stPanAndZoom::Pose& pose)
{
    xmlNode& element = CXmlUtils::AddChild(parent, CXmlUtils::NewElement(name));
    AddReal(element, "PosX", pose.positionX);
    AddReal(element, "PosY", pose.positionY);
    AddReal(element, "ScaleX", pose.scaleX);
    AddReal(element, "ScaleY", pose.scaleY);
}

bool AddChildren(xmlNode& parent, const auto& objects, CMediaList& mediaList, std::string& error)
{
    for (const auto& object : objects) {
        XmlNodePtr child = object->WriteXml(mediaList, error);
        if (!child)
            return false;
        CXmlUtils::AddChild(parent, std::move(child));
    }
    return true;
}

} // namespace

XmlNodePtr Timeline::GetData(CMediaList& mediaList, std::string& error) const
{
    XmlNodePtr root = CXmlUtils::NewElement("KivProject");
    AddText(*root, "version", "0.1");
    if (!AddChildren(*root, std::array{this}, mediaList, error))
        return nullptr;

    if (CMemory dump; CXmlUtils::XmlNodeToMemoryAsDoc(*root, "1.0", xeUTF8, dump))
        std::fwrite(dump.Pointer(), 1, static_cast<size_t>(dump.AllocSize()), stdout);
    return root;
}

XmlNodePtr Timeline::WriteXml(CMediaList& mediaList, std::string& error) const
{
    XmlNodePtr element = CXmlUtils::NewElement("Timeline");
    AddText(*element, "Name", GetName());
    AddInteger(*element, "Scale", TimeUtilities::GetTimeScaleForTimecode(GetTimecode()));
    AddInteger(*element, "Step", TimeUtilities::GetTimeStepForTimecode(GetTimecode()));
    return AddChildren(*element, GetAllTracks(), mediaList, error) ? std::move(element) : nullptr;
}

XmlNodePtr Track::WriteXml(CMediaList& mediaList, std::string& error) const
{
    XmlNodePtr element = CXmlUtils::NewElement("Track");
    AddText(*element, "trackType", NameOf(_trackType, kTrackTypeNames, "UnKnown"));
    return AddChildren(*element, GetAllClips(), mediaList, error) ? std::move(element) : nullptr;
}

XmlNodePtr Clip::WriteXml(CMediaList& mediaList, std::string& error) const
{
    XmlNodePtr element = CXmlUtils::NewElement("Clip");
    AddText(*element, "assetType", AssetTypeName(_assetType));
    AddInteger(*element, "startTime", Start());
    AddInteger(*element, "duration", Length());

    if (_assetType == atVTransition || _assetType == atATransition) {
        const char* name = TransitionName(*this);
        if (!name) {
            error += "Unknown Transition Type;";
            return nullptr;
        }
        AddText(*element, "transType", name);
        return element;
    }

    std::vector<std::shared_ptr<Media>> media = GetAllMedia();
    if (IsIMG()) {
        if (!WriteSceneXml(*element))
            return nullptr;
        // The first media is the template and its render, which the desktop editor makes itself.
        std::erase(media, GetMediaAt(0));
    }
    if (!AddChildren(*element, media, mediaList, error)) {
        error += "Could not serialize all media;";
        return nullptr;
    }
    return element;
}

bool Clip::WriteSceneXml(xmlNode& element) const
{
    const auto xml = _project.Read(_state.sceneXML);
    const std::unique_ptr<ITitleScene> scene = CreateTitleScene();
    if (!xml || !scene || !scene->CreateSceneFromString(*xml))
        return false;

    xmlNode& property = CXmlUtils::AddChild(element, CXmlUtils::NewElement("XMLProperty"));
    xmlNodeAddContent(&property, BAD_CAST scene->WriteSceneToString("movraV2").c_str());
    if (_assetType != atPreset)
        return true;

    const std::optional<stPanAndZoom> motion = GetPanAndZoomData(*scene);
    if (!motion)
        return false;
    xmlNode& panAndZoom = CXmlUtils::AddChild(element, CXmlUtils::NewElement("PanAndZoom"));
    AddPose(panAndZoom, "Start", motion->start);
    AddPose(panAndZoom, "End", motion->end);
    return true;
}

XmlNodePtr Media::WriteXml(CMediaList& mediaList, std::string&) const
{
    const State state = GetState();
    const std::string& url = state.asset->GetURL();
    const std::string source = PI_Paths_FileURLToPath(url).value_or(url);
    const std::string extension = PI_Media_GetExtensionForAssetURL(source);
    const AssetType type = state.asset->GetAssetType();
    const std::string typeName = type == atAll ? "atAll" : AssetTypeName(type);

    XmlNodePtr element = CXmlUtils::NewElement("Media");
    AddInteger(*element, "inputIndex", state.mediaIndex);
    AddInteger(*element, "startTime", state.start.value);
    AddInteger(*element, "duration", state.duration.value);
    AddInteger(*element, "assetTimeScale", GetTimeScale());
    AddInteger(*element, "assetTimeStep ", GetTimeStep());
    AddInteger(*element, "mediaid", state.mediaID);
    if (!extension.empty())
        AddText(*element, "UTI", PI_GetAssetUTI(source));
    AddText(*element, "assetType", typeName);
    AddText(*element, "streams", StreamNames(state.availableStreams));
    AddText(*element, "fitMode", NameOf(state.fitMode, kFitModeNames, "fmUndefined"));
    if (const long degrees = GetOrientation(); degrees != 0)
        AddText(*element, "assetRotate", RotationName(degrees));
    AddReal(*element, "mediaVolume", state.volume);
    AddInteger(*element, "fadeInDuration", state.fadeIn.value);
    AddInteger(*element, "fadeOutDuration", state.fadeOut.value);

    CMediaInfo info{.source = source, .archiveName = {}, .mediaID = state.mediaID};
    if (!extension.empty())
        info.archiveName = typeName.substr(std::size("at") - 1) + std::to_string(state.mediaID) + "." + extension;
    mediaList.AddMedia(std::move(info));
    return element;
}

} // namespace TimelineModel
