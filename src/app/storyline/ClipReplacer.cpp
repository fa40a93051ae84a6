#include "app/storyline/ClipReplacer.h"

#include "app/globals/KivGlobals.h"
#include "app/storyline/Clips.h"
#include "app/storyline/DropZoneViewController.h"
#include "app/storyline/StoryboardController.h"
#include "app/storyline/TemplateScene.h"
#include "base/Log.h"
#include "model/library/IAssetLibrary.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Popover.h"

using namespace LibraryModel;
using namespace TimelineModel;

namespace {

constexpr const char* kPipTemplate = "01M - Pip";

std::vector<MediaHandle> dropZonesOf(const ClipHandle& clip)
{
    std::vector<MediaHandle> zones;
    for (long index = 1; index < clip->GetMediaCount(); ++index) {
        if (const MediaHandle input = clip->GetMedia(index); input->IsReplaceable())
            zones.push_back(input);
    }
    return zones;
}

MediaHandle firstDropZoneOf(const ClipHandle& clip)
{
    const auto zones = dropZonesOf(clip);
    return zones.empty() ? nullptr : zones.front();
}

/// Does nothing when either is missing.
void fill(const MediaHandle& zone, const MediaHandle& source)
{
    if (!zone || !source)
        return;
    source->CopyTo(*zone);
    zone->UpdateArchive();
}

void takeFitMode(const ClipHandle& clip, const ClipHandle& from)
{
    clip->GetMedia(0)->SetFitMode(from->GetMedia(0)->GetFitMode(), false);
}

} // namespace

ClipReplacer::ClipReplacer(StoryboardController& storyboard)
    : _storyboard(storyboard)
{
}

// The decision

void ClipReplacer::handleReplaceAtCurrentTime(const ClipHandle& newClip, const QRectF& rect, UI::View& view)
{
    const TrackHandle track = primaryTrack();
    const ClipHandle oldClip = track->GetClipAtTime(globals().getCurrentTime());
    if (!isAudio(newClip) && track->CanReplaceClip(newClip, oldClip) && !track->IsClipInTrack(newClip))
        replaceClip(oldClip, newClip, rect, view);
}

void ClipReplacer::replaceClip(const ClipHandle& oldClip, const ClipHandle& newClip, const QRectF& rect, UI::View& view)
{
    if (!oldClip || !newClip)
        return;
    _activeClip = newClip;
    _oldClip = oldClip;

    if (isOfType(oldClip, atMontage) && isOfType(newClip, atTitle))
        return;
    if (const Action action = immediateAction())
        return std::invoke(action, this);

    const QRectF target = giveBackDragChanges(rect, view);
    if (isOfType(oldClip, atMontage) && isVideoOrPhoto(newClip))
        showDropZones(target, view);
    else
        showMenu(target, view);
}

// The user may yet decline, and nothing is to change until a choice is made: the project goes back to what it was
// before the drag, with a clip that the drag picked up in its place. The segments of the strip move with that, and
// the strip lands at once where it shows them, for the choice to point at the old clip's.
QRectF ClipReplacer::giveBackDragChanges(const QRectF& rect, const UI::View& view)
{
    if (!globals().getDragClip())
        return rect;
    globals().giveBackDragChanges();
    _storyboard.doCalculateLayout();
    const TrackHandle track = primaryTrack();
    _storyboard.makeClipVisible(track->GetIndexAtTime(globals().getCurrentTime()), false);
    return &view == &_storyboard.strip() ? _storyboard.layout().rect(track->GetClipIndex(_oldClip)) : rect;
}

void ClipReplacer::forgetChoice()
{
    _activeClip = nullptr;
    _oldClip = nullptr;
    dismissDropzonePopover();
}

ClipReplacer::Action ClipReplacer::immediateAction() const
{
    if (isTransition(_activeClip))
        return &ClipReplacer::replaceTransition;
    if (isOfType(_activeClip, atPhoto) && isOfType(_oldClip, atPreset))
        return &ClipReplacer::compositeKeepLength;
    if (isOfType(_activeClip, atMontage, atTitle) && isVideoOrPhoto(_oldClip))
        return &ClipReplacer::compositeKeepLength;
    if (isOfType(_activeClip, atMontage) && isOfType(_oldClip, atTitle, atPreset))
        return &ClipReplacer::replaceTitleWithMontage;
    if (isOfType(_activeClip, atMontage) && isOfType(_oldClip, atMontage))
        return &ClipReplacer::replaceMontageWithMontage;
    if (_activeClip->IsIMG() && _oldClip->IsIMG())
        return &ClipReplacer::replaceKeepLength;
    return nullptr;
}

std::vector<ClipReplacer::Choice> ClipReplacer::choices() const
{
    const bool isSameLength = lengthOf(_activeClip) == lengthOf(_oldClip);
    std::vector<Choice> choices{
        {isSameLength ? localized("Replace") : localized("USENEWLENGTH"), &ClipReplacer::replace}};
    if (!isSameLength && !isOfType(_activeClip, atPreset))
        choices.push_back({localized("KEEPLENGTH"), &ClipReplacer::replaceKeepLength});

    if (!isVideoOrPhoto(_activeClip))
        choices.push_back({localized("Composite"), &ClipReplacer::composite});
    else if (_oldClip->IsIMG())
        choices.push_back({localized("Composite"), &ClipReplacer::compositeKeepLength});
    else
        choices.push_back({localized("PICTURE_IN_PICTURE"), &ClipReplacer::compositePip});
    return choices;
}

void ClipReplacer::showMenu(const QRectF& rect, UI::View& view)
{
    std::vector<UI::Menu::Item> items;
    for (const Choice& choice : choices()) {
        // The project may have changed while the menu was open.
        const auto choose = [this, action = choice.action] {
            if (_activeClip && primaryTrack()->IsClipInTrack(_oldClip))
                std::invoke(action, this);
        };
        items.push_back({choice.title, {this, choose}});
    }
    UI::Menu::show(items, rect, view);
}

void ClipReplacer::showDropZones(const QRectF& rect, UI::View& view)
{
    dismissDropzonePopover();
    const auto dropZones = std::make_shared<DropZoneViewController>(
        _activeClip, _oldClip, UI::Callback<>(this, [this] { dismissDropzonePopover(); }));
    if (globals().isPhone()) {
        _dropZoneView = dropZones->view().get();
        globals().editor()->view()->addController(dropZones);
    } else {
        _contextPopover = std::make_shared<UI::Popover>(dropZones);
        _contextPopover->present(rect, view);
    }
}

void ClipReplacer::dismissDropzonePopover()
{
    if (_contextPopover)
        std::exchange(_contextPopover, nullptr)->dismiss();
    if (_dropZoneView)
        std::exchange(_dropZoneView, nullptr)->removeFromSuperview();
}

// The actions

void ClipReplacer::beginStep(const std::string& name)
{
    globals().beginTransaction(name);
    takeOffTrack(_activeClip, &_storyboard);
}

void ClipReplacer::announce(const ClipHandle& clip)
{
    _storyboard.doCalculateLayout();
    selectPlacedClip(clip, &_storyboard);
    globals().postUpdateTimeline(&_storyboard, tuInsert, primaryTrack(), clip);
}

void ClipReplacer::replaceTransition()
{
    primaryTrack()->ReplaceClip(_activeClip, _oldClip, true);
    _storyboard.doCalculateLayout();
    globals().postUpdateTimeline(&_storyboard, tuInsert, primaryTrack(), _activeClip);
    globals().setCurrentTime(_activeClip->GetStartTime(), &_storyboard);
}

void ClipReplacer::doReplace(bool keepLength)
{
    beginStep("Replace Clip");
    if (isOfType(_activeClip, atTitle) && isOfType(_oldClip, atTitle, atMontage))
        carryTitleOver();
    primaryTrack()->ReplaceClip(_activeClip, _oldClip, keepLength);
    announce(_activeClip);
    globals().commitTransaction();
}

void ClipReplacer::carryTitleOver()
{
    fill(firstDropZoneOf(_activeClip), firstDropZoneOf(_oldClip));

    const TemplateScene oldScene(_oldClip);
    const std::optional<std::string> text = oldScene.text();
    const bool showsPicture = (text && oldScene.showsPicture()) || isOfType(_oldClip, atMontage);

    TemplateScene scene(_activeClip);
    if (showsPicture)
        scene.showPicture();
    if (text)
        scene.setText(*text);
    scene.store();
}

/// Whichever of the two is the template takes the other's picture, and has the place on the track.
void ClipReplacer::doComposite(bool keepLength)
{
    const bool wrapsOldClip = _activeClip->IsIMG();
    const ClipHandle host = wrapsOldClip ? _activeClip : _oldClip;
    const ClipHandle picture = wrapsOldClip ? _oldClip : _activeClip;
    const MediaHandle zone = firstDropZoneOf(host);
    if (!zone || !isVideoOrPhoto(picture))
        return;

    beginStep("Composite");
    if (wrapsOldClip)
        takeFitMode(host, picture);
    fill(zone, picture->GetMedia(0));
    TemplateScene scene(host);
    scene.showPicture();
    scene.store();

    // Laying the track out also cuts the picture to its host, as opening the project would, when the host keeps a
    // length shorter than the picture's.
    if (wrapsOldClip)
        primaryTrack()->ReplaceClip(host, picture, keepLength);
    else
        primaryTrack()->ChangeClipDuration(host, keepLength ? host->GetDuration() : picture->GetDuration());
    announce(host);
    globals().commitTransaction();
}

void ClipReplacer::replaceTitleWithMontage()
{
    fill(firstDropZoneOf(_activeClip), _oldClip->GetMedia(1));
    replaceWithMontage();
}

void ClipReplacer::replaceMontageWithMontage()
{
    const auto zones = dropZonesOf(_activeClip);
    const auto oldZones = dropZonesOf(_oldClip);
    for (size_t i = 0; i < std::min(zones.size(), oldZones.size()); ++i)
        fill(zones[i], oldZones[i]);
    replaceWithMontage();
}

/// Only ever part of a drop, whose step the drag commits.
void ClipReplacer::replaceWithMontage()
{
    globals().beginTransaction("Replace");
    takeFitMode(_activeClip, _oldClip);
    if (const auto text = TemplateScene(_oldClip).text()) {
        if (TemplateScene scene(_activeClip); scene.setText(*text))
            scene.store();
    }
    primaryTrack()->ReplaceClip(_activeClip, _oldClip, true);
    announce(_activeClip);
}

void ClipReplacer::compositePip()
{
    const TrackHandle track = primaryTrack();
    const AssetHandle asset = GetAssetLibrary()->GetAssetForTitle(kPipTemplate);
    const ClipHandle pip = asset ? track->CreateClip(asset) : nullptr;
    const auto zones = pip ? dropZonesOf(pip) : std::vector<MediaHandle>();
    if (zones.size() < 2)
        return PI_LOG(AREA_UISTORYBOARD, LOG_ERROR, "The montage \"%s\" or its two inputs are missing", kPipTemplate);
    const MediaHandle& background = zones[0];
    const MediaHandle& inset = zones[1];

    beginStep("CompositePip");
    takeFitMode(pip, _oldClip);
    fill(background, _oldClip->GetMedia(0));
    fill(inset, _activeClip->GetMedia(0));
    inset->SetFitMode(background->GetFitMode(), false);
    track->ReplaceClip(pip, _oldClip, true);
    globals().postCombined(&_storyboard, tuInsert, track, pip, pip->GetStartTime(), pip, track->GetClipIndex(pip),
                           nullptr, false);
    globals().commitTransaction(pip->GetStartTime(), pip);
    _storyboard.doCalculateLayout();
}
