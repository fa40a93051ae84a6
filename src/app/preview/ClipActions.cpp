#include "app/preview/ClipActions.h"

#include "app/globals/IEditor.h"
#include "app/globals/Texts.h"
#include "app/preview/LiveScene.h"
#include "model/timeline/IClip.h"
#include "model/timeline/ITimeline.h"
#include "model/timeline/ITrack.h"
#include "platform/ui/Gesture.h"
#include "platform/ui/Menu.h"

#include <span>

using namespace TimelineModel;

namespace ClipActions {
namespace {

struct SplitChoice {
    const char* titleKey;
    TrackType trackType;
    long trackIndex;
    const char* usageChannel;

    TrackHandle track() const { return globals().getTimeline()->GetTrackForType(trackType, trackIndex); }
};

constexpr SplitChoice kSplitChoices[] = {
    {"Video", ttPrimaryVideo, 0, "Split Video Track"},
    {"Audio 1", ttBackgroundAudio, 0, "Split A1 Track"},
    {"Audio 2", ttBackgroundAudio, 1, "Split A2 Track"},
    {"Audio 3", ttBackgroundAudio, 2, "Split A3 Track"},
};

void split(std::span<const SplitChoice> choices)
{
    globals().beginTransaction();
    for (const SplitChoice& choice : choices) {
        globals().trackWithPage("Editor ", choice.usageChannel);
        if (const TrackHandle track = choice.track())
            globals().editor()->splitTrack(track);
    }
    globals().commitTransaction();
}

void splitAllTracks()
{
    globals().trackWithPage("Editor ", "Split All Tracks");
    split(kSplitChoices);
}

void openPanel(QPointF anchor)
{
    globals().editor()->showAttributesForSelectedClip(anchor);
    if (globals().isPrecisionEditor())
        globals().editor()->hidePrecisionTrimmer();
}

} // namespace

void showSplitMenu(const UI::Button& splitButton, UI::View& pane)
{
    std::vector<UI::Menu::Item> items;
    for (const SplitChoice& choice : kSplitChoices) {
        if (const TrackHandle track = choice.track(); track && track->CanSplitClip(globals().getCurrentTime()))
            items.push_back({localized(choice.titleKey), {&pane, [&choice] { split({&choice, 1}); }}});
    }
    if (items.size() >= 2)
        items.push_back({localized("All Tracks"), {&pane, splitAllTracks}});

    globals().trackWithPage("Editor ", "Show split menu");
    UI::Menu::show(items, splitButton.frame(), pane, UI::ArrowDirection::Up);
}

void showInfo(UI::Button& infoButton, const UI::View& pane)
{
    IEditor& editor = *globals().editor();
    editor.dismissTextEditing(true);
    const ClipHandle clip = globals().getSelectedClip();
    if (!clip)
        return;

    editor.switchToTimelinePlayer();
    editor.pausePlayback();
    const int64_t start = clip->GetStartTime().value;
    const int64_t end = start + clip->GetDuration().value;
    const auto now = [] { return globals().getCurrentTime().value; };
    if (now() < start || now() > end)
        globals().setCurrentTime({start}, &pane);
    editor.makeStoryboardClipVisible(globals().getSelectedClipIndex());

    // Bringing the clip into view can move the time again.
    QPointF anchor = pane.frame().topLeft() + QPointF(infoButton.frame().right(), infoButton.center().y());
    if (const bool isBefore = now() < start; isBefore || now() >= end) {
        globals().setCurrentTime({isBefore ? start : end - 20}, &pane);
        anchor.setX(editor.view()->width() / 2 + (isBefore ? 10 : -10));
    }
    infoButton.setSelected(true);
    openPanel(anchor);
}

void showInfoAtPlayhead(const UI::Gesture& gesture, const UI::View& pane)
{
    IEditor& editor = *globals().editor();
    const ClipHandle clip = clipUnderPlayhead();
    if (!clip)
        return;

    editor.switchToTimelinePlayer();
    if (clip != globals().getSelectedClip()) {
        globals().setSelectedClipAndPost(clip, primaryTrack()->GetIndexOfClip(clip), nullptr, &pane, false);
        editor.searchlightUpdateAndDisplay(true);
    }
    openPanel(gesture.locationIn(editor.view().get()));
}

} // namespace ClipActions
