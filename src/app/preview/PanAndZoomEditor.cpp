#include "app/preview/PanAndZoomEditor.h"

#include "app/globals/Texts.h"
#include "app/preview/LiveScene.h"
#include "model/library/IAssetLibrary.h"
#include "model/timeline/IClip.h"
#include "model/timeline/IMedia.h"
#include "model/timeline/ITrack.h"
#include "platform/ui/Fonts.h"

namespace {

constexpr double kStripHeight = 42;
constexpr double kButtonHeight = 31;
constexpr double kMargin = 6;

TimelineModel::Time timeOfKey(const TimelineModel::IClip& clip, long index)
{
    constexpr int64_t frame = 20;
    return {clip.GetStartTime().value + (index == 0 ? 0 : clip.GetDuration().value - frame)};
}

double widthOf(const UI::Button& button)
{
    return UI::textSize(button.title(), button.font()).width() + 20;
}

} // namespace

PanAndZoomEditor::PanAndZoomEditor(UI::View& pane)
    : _panAndZoomContainer(pane.add())
    , _startButton(
          addButton(*_panAndZoomContainer, localized("START_POSITION"), "editorPanAndZoomButtonBackgroundDark.png"))
    , _endButton(
          addButton(*_panAndZoomContainer, localized("END_POSITION"), "editorPanAndZoomButtonBackgroundDark.png"))
    , _panAndZoomButton(addButton(pane, localized("PAN_AND_ZOOM"), "editorPanAndZoomButtonBackgroundBright.png"))
{
    _panAndZoomContainer->setBackgroundColor(QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.3f));
    _panAndZoomButton->setTitleColor(KivGlobals::buttonColorSelected());
    connect(_startButton.get(), &UI::Button::tapped, this, [this] { goToKey(0); });
    connect(_endButton.get(), &UI::Button::tapped, this, [this] { goToKey(1); });
    connect(_panAndZoomButton.get(), &UI::Button::tapped, this, &PanAndZoomEditor::createPanAndZoom);
    update(nullptr);
}

std::shared_ptr<UI::Button> PanAndZoomEditor::addButton(UI::View& parent, const QString& title,
                                                        const QString& background)
{
    const auto button = parent.add<UI::Button>();
    KivGlobals::setButtonStyle(*button, 16);
    button->setTitle(title);
    button->setBackgroundImage(UI::Image::named(background).resizable(UI::Insets::all(10)));
    return button;
}

void PanAndZoomEditor::layout(const QRectF& picture)
{
    const auto atRight = [&](const UI::Button& button, double right, double top) {
        return QRectF(right - kMargin - widthOf(button), top, widthOf(button), kButtonHeight);
    };
    _panAndZoomContainer->setFrame({picture.topLeft(), QSizeF(picture.width(), kStripHeight)});
    _startButton->setFrame({kMargin, kMargin, widthOf(*_startButton), kButtonHeight});
    _endButton->setFrame(atRight(*_endButton, picture.width(), kMargin));
    _panAndZoomButton->setFrame(atRight(*_panAndZoomButton, picture.right(), picture.top() + 1 + kMargin));
}

void PanAndZoomEditor::update(const ClipHandle& clip)
{
    const auto type = clip ? clip->GetAssetType() : LibraryModel::atUnknown;
    _panAndZoomButton->setHidden(type != LibraryModel::atPhoto);
    _panAndZoomContainer->setHidden(type != LibraryModel::atPreset);

    _keyIndex.reset();
    for (const long index : {1, 0}) {
        if (type == LibraryModel::atPreset && timeOfKey(*clip, index).value == globals().getCurrentTime().value)
            _keyIndex = index;
    }
    if (_keyIndex) {
        _startButton->setSelected(_keyIndex == 0);
        _endButton->setSelected(_keyIndex == 1);
    }
}

void PanAndZoomEditor::goToKey(long index)
{
    if (const ClipHandle clip = editableClip(); clip && _keyIndex != index)
        globals().setCurrentTime(timeOfKey(*clip, index), this);
}

void PanAndZoomEditor::createPanAndZoom()
{
    const ClipHandle photo = editableClip();
    const AssetHandle preset = LibraryModel::GetAssetLibrary()->GetAssetForTitle("panandzoom");
    if (!photo || photo->GetAssetType() != LibraryModel::atPhoto || !preset)
        return;

    const TrackHandle track = primaryTrack();
    const ClipHandle clip = track->CreateClip(preset);
    const MediaHandle slot = clip->GetFirstReplaceableMedia();
    if (!slot)
        return;

    globals().beginTransaction();
    const TimelineModel::FitMode fitMode = photo->GetMedia(0)->GetFitMode();
    slot->SetAsset(photo->GetAsset());
    slot->SetFitMode(fitMode, false);
    clip->GetMedia(0)->SetFitMode(fitMode, false);
    track->ReplaceClip(clip, photo, /*keepDuration=*/true);

    globals().postUpdateTimeline(this, tuInsert, track, clip);
    globals().setCurrentTime(clip->GetStartTime(), this);
    globals().setSelectedClipAndPost(clip, track->GetIndexOfClip(clip), nullptr, this, false);
    globals().commitTransaction();
    globals().trackWithPage("PanAndZoom", "created");
}
