#include "app/storyline/PlaybackHighlight.h"

#include "platform/ui/Animation.h"

PlaybackHighlight::PlaybackHighlight(UI::View& strip)
{
    const auto image = UI::Image::named("editorStoryboardPlaybackHighlight.png").resizable(UI::Insets::all(10));
    for (auto* frame : {&_previous, &_current}) {
        *frame = strip.add<UI::ImageView>(image);
        (*frame)->setObjectName("playbackHighlight");
    }
    hide();
}

void PlaybackHighlight::moveTo(long index, const QRectF& segment, double fadeSeconds)
{
    _playbackIndex = index;
    std::swap(_previous, _current);
    _current->setFrame(UI::Insets::all(-3).shrink(segment));
    _current->superview()->bringSubviewToFront(_current);
    UI::animate(fadeSeconds, [this] {
        _previous->setAlpha(0);
        _current->setAlpha(1);
    });
}

void PlaybackHighlight::hide()
{
    _playbackIndex = -1;
    for (const auto& frame : {_previous, _current}) {
        frame->setFrame({});
        frame->setAlpha(0);
    }
}
