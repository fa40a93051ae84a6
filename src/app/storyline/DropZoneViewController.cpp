#include "app/storyline/DropZoneViewController.h"

#include "app/globals/KivGlobals.h"
#include "app/storyline/Clips.h"
#include "base/URL.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGesture.h"

#include <QImage>

using namespace TimelineModel;

namespace {

constexpr double kMargin = 10;
constexpr double kTabletScale = 0.65;

UI::Image pictureOf(const AssetHandle& asset)
{
    if (!asset)
        return {};

    // A placeholder is not catalogued, and so has no icon.
    if (const std::string& address = asset->GetURL(); address.find("DropZone") != std::string::npos) {
        const QImage placeholder(QString::fromStdString(PI_Paths_FileURLToPath(address).value_or(address)));
        if (!placeholder.isNull())
            return UI::Image(placeholder);
    }
    return UI::Image::fromData(asset->GetIconData());
}

} // namespace

DropZoneViewController::DropZoneViewController(ClipHandle clip, ClipHandle montageClip,
                                               UI::Callback<> dismissDropzonePopover)
    : _clip(std::move(clip))
    , _montageClip(std::move(montageClip))
    , _dismiss(std::move(dismissDropzonePopover))
{
}

void DropZoneViewController::loadView()
{
    setView(std::make_shared<UI::View>(UI::Screen::bounds()));
    if (!globals().isPhone())
        return view()->setFrame({{}, addButtons(*view())});

    view()->addGesture<UI::TapGesture>(this, _dismiss);
    const auto panel = view()->add();
    panel->setBackgroundColor(Qt::black);
    panel->setFrame(UI::centeredRect(addButtons(*panel), view()->bounds().center()));
}

QSizeF DropZoneViewController::addButtons(UI::View& panel)
{
    const double scale = globals().isPhone() ? 1 : kTabletScale;
    const QSizeF size(std::trunc(globals().storyboardItemWidth() * scale),
                      std::trunc(globals().storyboardItemHeight() * scale));

    double x = kMargin;
    for (long index = 0; index < _montageClip->GetMediaCount(); ++index) {
        const MediaHandle input = _montageClip->GetMedia(index);
        if (!input->IsReplaceable())
            continue;
        const auto button = panel.add<UI::Button>(QRectF({x, kMargin}, size));
        button->setObjectName(QString("dropZone%1").arg(index));
        button->setBackgroundColor(UI::Theme::kField);
        button->setImage(pictureOf(input->GetAsset()));
        connect(button.get(), &UI::Button::pressed, this, [this, index] { fillDropZone(index); });
        x += size.width() + kMargin;
    }
    return {x, size.height() + 2 * kMargin};
}

void DropZoneViewController::fillDropZone(long mediaIndex)
{
    const MediaHandle input = _montageClip->GetMedia(mediaIndex);
    const MediaHandle source = _clip->GetMedia(0);
    const int64_t length = lengthOf(_montageClip);

    globals().beginTransaction();
    takeOffTrack(_clip, this);
    input->SetAsset(_clip->GetAsset());
    input->SetFitMode(_montageClip->GetMedia(0)->GetFitMode(), true);
    input->SetStartTime(source->GetStartTime());
    const bool isStill = isOfType(_clip, LibraryModel::atPhoto);
    input->SetDuration(Ticks(isStill ? length : std::min(input->GetMaxDuration().value, length)));
    input->SetVolume(source->GetVolume());
    input->UpdateArchive();

    // Storing the scene as it is discards the movie that was rendered with the old input.
    _montageClip->SetIMGXML(_montageClip->GetIMGXML(), true, false);
    // The input may keep fades from an earlier, longer picture. Laying the track out again fits them to this one and
    // stores them, as opening the project would.
    primaryTrack()->ChangeClipDuration(_montageClip, _montageClip->GetDuration());
    globals().postUpdateTimeline(this, tuParameters, primaryTrack(), _montageClip);
    globals().setCurrentTime(_montageClip->GetStartTime(), this);
    globals().commitTransaction();

    globals().trackWithPage("Montage", "fillDropZone");
    _dismiss();
}
