#include "app/editor/AttributesSession.h"

#include "app/globals/KivGlobals.h"
#include "model/library/ITitleScene.h"
#include "model/timeline/ITimeline.h"
#include "model/timeline/Ticks.h"
#include "render/IPlayer.h"

using namespace LibraryModel;
using namespace TimelineModel;

namespace {

struct PanelChoice {
    AttributesPanel panel;
    const char* channel;
};

/// Asks the clip's own scene: the live player may take a while yet to load it.
bool hasTextLayer(IClip& clip)
{
    const auto scene = CreateTitleScene();
    return scene && scene->CreateSceneFromString(clip.GetIMGXML()) && !scene->GetObjects("TextLayer").empty();
}

std::optional<PanelChoice> choosePanel(IClip& clip)
{
    using enum AttributesPanel;
    switch (clip.GetAssetType()) {
    case atAudio:
        return PanelChoice{Audio, "audio"};
    case atVideo:
    case atPhoto:
    case atPreset:
        return PanelChoice{PhotoVideo, "photoVideo"};
    case atTitle:
        return PanelChoice{Title, "title"};
    case atMontage:
        return hasTextLayer(clip) ? PanelChoice{MontageTitle, "montageTitle"} : PanelChoice{PhotoVideo, "montage"};
    default:
        return std::nullopt;
    }
}

} // namespace

AttributesSession::AttributesSession(IEditor& editor, std::function<void()> didDismiss)
    : _editor(editor)
    , _didDismiss(std::move(didDismiss))
{
}

void AttributesSession::open(QPointF anchor)
{
    const ClipHandle clip = globals().getSelectedClip();
    if (!clip || !_presenter.isClosed())
        return;

    if (clip->GetAssetType() == atTitle || clip->GetAssetType() == atMontage) {
        // The panel edits the scene that the preview shows, and on its first frame a title has usually not come in yet.
        _editor.pausePlayback();
        const int64_t start = clip->GetStartTime().value;
        const int64_t duration = clip->GetDuration().value;
        if (const int64_t now = globals().getCurrentTime().value; now <= start || now >= start + duration)
            globals().setCurrentTime(Ticks(start + HalfOf(duration)), &_editor);
    }
    if (clip->IsIMG() && clip->IsRendered()) {
        globals().getRMPlayer()->SetForceLiveIMG(true);
        globals().postCurrentTime(&_editor);
    }

    // The panes hear of the new time first.
    _opening.StartOnce(0, [this, clip, anchor] { presentPanel(clip, anchor); });
}

void AttributesSession::presentPanel(const ClipHandle& clip, QPointF anchor)
{
    const auto choice = choosePanel(*clip);
    const auto panel = choice ? globals().factory().attributesPanel(choice->panel) : nullptr;
    if (!panel) {
        globals().getRMPlayer()->SetForceLiveIMG(false);
        return;
    }
    globals().trackWithPage("Attributes", choice->channel);
    globals().beginTransaction();
    _presenter.present(panel, *_editor.view(), {anchor, QSizeF(1, 1)}, {this, [this] { dismiss(); }});
}

void AttributesSession::dismiss()
{
    if (!_presenter.isOpen())
        return;

    // A text that is being typed belongs to this step, and is stored from the live scene.
    if (UI::Responder* editing = UI::Responder::firstResponder())
        editing->resignFirstResponder();
    globals().getRMPlayer()->SetForceLiveIMG(false);
    _presenter.dismiss({this, [this] { commit(); }});
    _didDismiss();
}

void AttributesSession::dismissNow()
{
    _opening.Stop();
    dismiss();
    _presenter.finishClosing();
}

void AttributesSession::commit()
{
    const ClipHandle clip = globals().getSelectedClip();
    globals().postUpdateTimeline(&_editor, tuParameters, globals().getTimeline()->GetTrackForClip(clip), clip);
    globals().commitTransaction();
}
