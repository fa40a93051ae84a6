#include "app/storyline/ClipView.h"

#include "app/globals/KivGlobals.h"
#include "app/storyline/ClipRendering.h"
#include "app/storyline/Clips.h"
#include "app/storyline/WaveformView.h"
#include "platform/ui/LongPressGesture.h"
#include "platform/ui/TapGesture.h"

#include <QPainter>

using namespace LibraryModel;
using namespace TimelineModel;

namespace {

constexpr double kHoldSeconds = 0.22;
constexpr double kPiconRetrySeconds = 0.5;
constexpr double kThumbnailShare = 0.55;
constexpr double kThumbnailBorder = 2;
constexpr auto kCaps = UI::Insets::all(3);

constexpr QColor kDurationColor{113, 178, 194};
constexpr QColor kTransitionDurationColor{195, 144, 193};
constexpr QColor kSongNameColor{38, 47, 23};

struct Backgrounds {
    const char* audio;
    const char* transition;
    const char* video;
};

/// For tiles and for bars, each plain and highlighted.
constexpr Backgrounds kBackgrounds[2][2] = {
    {{"editorStoryboardAudioClipBackground.png", "editorStoryboardTransitionClipBackground.png",
      "editorStoryboardVideoClipBackground.png"},
     {"editorStoryboardAudioClipBackground.png", "editorStoryboardTransitionClipBackgroundHighlighted.png",
      "editorStoryboardVideoClipBackgroundHighlighted.png"}},
    {{"editorTimelineAudioClipBackground.png", "editorTimelineTransitionClipBackground.png",
      "editorTimelineVideoClipBackground.png"},
     {"editorTimelineAudioClipBackgroundHighlighted.png", "editorTimelineTransitionClipBackgroundHighlighted.png",
      "editorTimelineVideoClipBackgroundHighlighted.png"}},
};

PiconWaveformManager& service()
{
    return *globals().piconWaveformManager();
}

void cancel(PiconWaveformManager::JobID& job)
{
    if (job != PiconWaveformManager::noJob)
        service().CancelRenderRequest(std::exchange(job, PiconWaveformManager::noJob));
}

QFont songNameFont()
{
    return UI::font("ArialMT", 10);
}

/// Within a square, in whole points.
QSizeF fitted(QSizeF image, double side)
{
    if (image.width() > image.height())
        return {side, std::floor(side * image.height() / image.width())};
    return {std::floor(side * image.width() / image.height()), side};
}

} // namespace

ClipView::ClipView(ClipHandle clip, ClipRepresentation representation, ClipDragSource dragSource, long index,
                   const QRectF& frame)
    : View(frame)
    , _clip(std::move(clip))
    , _representation(representation)
    , _dragSource(dragSource)
    , _clipIndex(index)
{
    if (const MediaHandle media = _clip ? _clip->GetMedia(0) : nullptr)
        _markIn.value = media->GetStartTime().value;

    auto& twice = addGesture<UI::TapGesture>(this, &ClipView::handleDoubleTap, 2);
    addGesture<UI::TapGesture>(this, &ClipView::handleSingleTap).requireToFail(twice);
    addGesture<UI::LongPressGesture>(this, &ClipView::handleLongPress, UI::LongPressGesture::Drags, kHoldSeconds);
    enableOverlayDrawing();
    requestPicon();
}

ClipView::ClipView(const QRectF& frame, const ClipHandle& clip, int64_t markIn, int64_t markOut)
    : ClipView(clip, crBar, dsTimeline, -1, frame)
{
    _markIn.value += markIn;
    _duration.value = markOut - markIn;
    if (!hasWaveform(_clip))
        return;

    _waveformView = add<WaveformView>(getWaveformFrame(), _clip, _markIn, _duration);
    requestWaveform();
}

std::shared_ptr<UI::View> ClipView::makeDragTile(const ClipHandle& clip, const QRectF& frame)
{
    return std::make_shared<ClipView>(clip, crFloating, dsOutside, -1, frame);
}

ClipView* ClipView::floating()
{
    return dynamic_cast<ClipView*>(globals().dragView().get());
}

void ClipView::setClip(ClipHandle clip)
{
    _clip = std::move(clip);
    _trimAmount = 0;
    _thumbnail.reset();
    requestPicon();
    setNeedsDisplay();
}

void ClipView::setRepresentation(ClipRepresentation representation)
{
    if (std::exchange(_representation, representation) == representation)
        return;
    _thumbnail.reset();
    setNeedsDisplay();
}

void ClipView::resizeWithFrame(const QRectF& frame, Base::MediaTime markIn, Base::MediaTime duration)
{
    setFrame(frame);
    _markIn = markIn;
    _duration = duration;
    setNeedsDisplay();
}

void ClipView::setTrimAmount(int64_t amount)
{
    // A transition moves both its edges.
    const int64_t growth = isTransition(_clip) ? 2 * amount : amount;
    if (std::exchange(_trimAmount, growth) != growth)
        setNeedsDisplay();
}

void ClipView::removeFromSuperview()
{
    cancel(_piconRenderJobId);
    cancel(_waveformRenderJobId);
    _piconRetry.Stop();
    View::removeFromSuperview();
}

// Thumbnail and waveform

void ClipView::requestPicon()
{
    const auto key = generatePiconKey(_clip, static_cast<int>(height()));
    if (!key)
        return;
    if (service().GetPiconWaveform(*key))
        return setNeedsDisplay();

    cancel(_piconRenderJobId);
    const auto show = [this, key] {
        if (service().GetPiconWaveform(*key))
            setNeedsDisplay();
    };
    _piconRenderJobId = service().RequestPiconWaveform(key, _lifetime.Guard(show));
}

void ClipView::requestWaveform()
{
    const PiconWaveformRenderKey key = generateWaveformKey(_clip);
    if (service().GetPiconWaveform(key))
        return;

    cancel(_waveformRenderJobId);
    const auto show = [this] { _waveformView->setNeedsDisplay(); };
    _waveformRenderJobId = service().RequestPiconWaveform(key, _lifetime.Guard(show));
}

/// The asset's icon stands in until the picon is there.
const UI::Image& ClipView::thumbnail()
{
    if (_thumbnail)
        return *_thumbnail;

    UI::Image image = UI::Image::fromData(_picon ? _picon->data : _clip->GetIconData());
    if (image.isNull() && isOfType(_clip, atVideo))
        image = UI::Image::named("videoicon.png");
    else if (image.isNull() && isOfType(_clip, atPhoto))
        image = UI::Image::named("photoicon.png");
    else if (image.isNull() && isAudio(_clip) && !isBar())
        image = UI::Image::named("audioicon.png");
    return _thumbnail.emplace(image);
}

// Content

bool ClipView::isHighlighted() const
{
    if (globals().isPrecisionEditor())
        return _clip == globals().precisionTrimOutClip() || _clip == globals().precisionTrimInClip();
    return _isDragging || _clip == globals().getSelectedClip();
}

QString ClipView::displayedText() const
{
    if (_clip && !isBar())
        return QString::fromStdString(TimeUtilities::TimeToTimecode(Ticks(lengthOf(_clip) + _trimAmount), tcCompact));

    const AssetHandle song = isAudio(_clip) ? _clip->GetAsset() : nullptr;
    if (!song)
        return {};
    const std::string& title = song->GetTitle();
    return song->GetAssetSource() == asAppBundle ? localized(title) : QString::fromStdString(title);
}

void ClipView::updateContent()
{
    if (!_clip)
        return;
    updateBackground();
    updatePicon();
    updateWaveform();
    setAlpha(_representation == crNoDrop ? 0.5 : 1);
}

void ClipView::updateBackground()
{
    _highlighted = isHighlighted();
    const Backgrounds& names = kBackgrounds[isBar()][_highlighted];
    const char* name = isAudio(_clip) ? names.audio : isTransition(_clip) ? names.transition : names.video;
    _background = UI::Image::named(name).resizable(kCaps);
}

void ClipView::updatePicon()
{
    const auto key = generatePiconKey(_clip, static_cast<int>(height()));
    const auto picon = key ? service().GetPiconWaveform(*key) : nullptr;
    if (std::exchange(_picon, picon) != picon)
        _thumbnail.reset();
    if (key && !picon && !_piconRetry.IsRunning())
        _piconRetry.StartOnce(kPiconRetrySeconds, [this] { requestPicon(); });
}

void ClipView::updateWaveform()
{
    if (!_waveformView)
        return;
    _waveformView->setHidden(!isBar());
    _waveformView->resizeWithFrame(getWaveformFrame(), _markIn, _duration);
    if (isBar() && isAudio(_clip))
        _waveformView->setClippingPoint(songNameFrame().bottomRight() + QPointF(3, 0));
    _waveformView->setNeedsDisplay();
}

// Drawing

/// Empty when there is no picture, or no room for it.
QRectF ClipView::thumbnailFrame()
{
    constexpr double kBarInset = 8;
    constexpr double kRoomToSpare = 6;
    if (_representation == crNoDrop || width() <= kBarInset + kRoomToSpare || thumbnail().isNull())
        return {};

    const double box = std::trunc(isBar() ? height() - 12 : width() * kThumbnailShare);
    const QSizeF size = fitted(thumbnail().size(), box - 2 * kThumbnailBorder);
    QPointF origin(std::floor((width() - size.width()) / 2), std::floor((height() - size.height()) / 2));
    if (isBar())
        origin.setX(kBarInset);
    else if (isTransition(_clip) && size.height() >= size.width())
        origin.ry() -= 3; // Clear of the duration.

    const bool fits = size.width() > 0 && origin.x() + size.width() + kRoomToSpare < width();
    return fits ? QRectF(origin, size) : QRectF();
}

/// At the top left, or beside the song's cover.
QRectF ClipView::songNameFrame()
{
    return {QPointF(thumbnailFrame().right() + 5, 2), UI::textSize(displayedText(), songNameFont())};
}

void ClipView::draw(QPainter& painter, const QRectF&)
{
    _background.draw(painter, bounds());
}

void ClipView::drawOverlay(QPainter& painter)
{
    if (!_clip)
        return;

    if (const QRectF frame = thumbnailFrame(); !frame.isEmpty()) {
        const QRectF border = UI::Insets::all(-kThumbnailBorder).shrink(frame);
        UI::Image::named("editorClipThumbnailBackground.png").resizable(kCaps).draw(painter, border);
        thumbnail().draw(painter, frame);
    }
    if (!isBar()) {
        drawTileMarks(painter);
    } else if (isAudio(_clip)) {
        const UI::TextStyle style{.font = songNameFont(), .color = kSongNameColor};
        style.draw(painter, songNameFrame() & getWaveformFrame(), displayedText());
    }
}

void ClipView::drawTileMarks(QPainter& painter) const
{
    const QColor color = isTransition(_clip) ? kTransitionDurationColor : kDurationColor;
    const UI::TextStyle style{.font = UI::boldSystemFont(10), .color = _highlighted ? brightened(color) : color};
    const QString duration = displayedText();
    QRectF label({}, UI::textSize(duration, style.font));
    label.moveBottomRight({width() - 4, height() - 2});
    style.draw(painter, label, duration);

    if (_clip->IsRenderRequired() && !_clip->IsRendered() && !isOfType(_clip, atPhoto))
        UI::Image::named("editorStoryboardRenderIcon.png").draw(painter, {3, 3, 12, 12});
    if (isOfType(_clip, atTitle))
        UI::Image::named("editorStoryboardTitleIcon.png").draw(painter, {3, height() - 18, 15, 15});
}
