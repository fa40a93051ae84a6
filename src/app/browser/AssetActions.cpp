#include "app/browser/AssetActions.h"

#include "app/globals/IEditor.h"
#include "app/globals/KivGlobals.h"
#include "model/library/IAsset.h"
#include "model/timeline/ITimeline.h"
#include "model/timeline/ITrack.h"
#include "platform/ui/LongPressGesture.h"
#include "platform/ui/View.h"

#include <QCoreApplication>

namespace AssetActions {

using namespace LibraryModel;

namespace {

std::shared_ptr<TimelineModel::IClip> makeClip(const Asset& asset)
{
    auto clip = globals().getTimeline()->GetTrack(0)->CreateClip(asset);
    if (clip)
        globals().replaceDefaultTextForClip(clip);
    return clip;
}

std::shared_ptr<TimelineModel::IClip> makeDragClip(const Asset& asset)
{
    applyDefaultDuration(*asset);
    if (asset->GetAssetType() == atTitle)
        asset->SetDuration(globals().defaultTitleDuration());
    globals().setDragSource(dsOutside);
    return makeClip(asset);
}

} // namespace

void leaveEditingModes()
{
    globals().editor()->dismissTextEditing(true);
    if (globals().isPrecisionEditor())
        globals().editor()->hidePrecisionTrimmer();
}

void applyDefaultDuration(IAsset& asset)
{
    if (asset.GetAssetType() == atPhoto)
        asset.SetDuration(globals().defaultPhotoDuration());
    else if (asset.GetAssetType() == atVTransition)
        asset.SetDuration(globals().defaultTransitionDuration());
}

void selectAndPreview(const Asset& asset)
{
    globals().setSelectedAssetID(asset->GetID());
    globals().editor()->switchToSourcePlayer(asset);
}

void insertAtPlayhead(const Asset& asset)
{
    applyDefaultDuration(*asset);
    globals().trackWithPage("DoubleTap-Insert", globals().getStringForAssetType(asset->GetAssetType()));

    globals().beginTransaction("");
    if (const auto clip = makeClip(asset))
        globals().editor()->insertClipAtPlayhead(clip);
    globals().commitTransaction();
    globals().editor()->switchToTimelinePlayer();
}

void makeDragSource(UI::View& view, std::function<Asset()> assetAtStart)
{
    const auto dragClip = std::make_shared<std::shared_ptr<TimelineModel::IClip>>();
    const auto handleLongPress = [dragClip, assetAtStart = std::move(assetAtStart)](UI::LongPressGesture& gesture) {
        leaveEditingModes();
        if (gesture.state() == UI::Gesture::State::Began && !globals().isDragging()) {
            if (const Asset asset = assetAtStart())
                *dragClip = makeDragClip(asset);
        }
        if (const auto clip = gesture.isOver() ? std::move(*dragClip) : *dragClip)
            globals().dragClip(clip, gesture, nullptr);
    };

    // The handler belongs to the application, not to the view: a running gesture outlives its view.
    view.addGesture<UI::LongPressGesture>(QCoreApplication::instance(), handleLongPress, UI::LongPressGesture::Drags,
                                          KivGlobals::holdDurration());
}

} // namespace AssetActions
