#include "app/browser/ThumbnailImageView.h"

#include "app/browser/AssetActions.h"
#include "app/globals/KivGlobals.h"
#include "base/TimeUtilities.h"
#include "platform/ui/TapGesture.h"

using namespace LibraryModel;
using TimelineModel::TimeUtilities;

ThumbnailImageView::ThumbnailImageView(AssetType assetType, UI::Callback<> selectionChanged)
    : _assetType(assetType)
    , _selectionChanged(std::move(selectionChanged))
    , _backgroundView(addFrame("libraryMediaBackground.png"))
    , _thumbnailView(add<UI::ImageView>())
    , _durationLabel(add<UI::Label>())
    , _frameNormal(addFrame("libraryMediaFrameNormal.png"))
    , _frameSelected(addFrame("libraryMediaFrameSelected.png"))
{
    _thumbnailView->setContentMode(UI::ContentMode::AspectFill);
    KivGlobals::setLabelStyle(*_durationLabel, 12, Qt::AlignRight);
    _durationLabel->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.4f));

    auto& doubleTap = addGesture<UI::TapGesture>(this, &ThumbnailImageView::handleDoubleTap, 2);
    addGesture<UI::TapGesture>(this, &ThumbnailImageView::handleSingleTap).requireToFail(doubleTap);
    AssetActions::makeDragSource(*this, [icon = QPointer(this)] { return icon ? icon->_asset : nullptr; });
}

std::shared_ptr<UI::ImageView> ThumbnailImageView::addFrame(const QString& imageName)
{
    return add<UI::ImageView>(UI::Image::named(imageName).resizable(UI::Insets::all(7)));
}

void ThumbnailImageView::setAsset(std::shared_ptr<IAsset> asset)
{
    _asset = std::move(asset);
    if (_asset)
        AssetActions::applyDefaultDuration(*_asset);
    setObjectName(_asset ? "asset:" + QString::fromStdString(_asset->GetTitle()) : QString());
    setNeedsDisplay();
}

UI::Image ThumbnailImageView::picture() const
{
    if (_asset->GetIconDataSize() > 0)
        return UI::Image::fromData(_asset->GetIconData());
    if (_assetType == atVideo)
        return UI::Image::named("videoicon.png");
    return _assetType == atPhoto ? UI::Image::named("photoicon.png") : UI::Image();
}

void ThumbnailImageView::updateContent()
{
    for (const auto& frame : {_backgroundView, _frameNormal, _frameSelected})
        frame->setFrame(bounds());

    const UI::Image image = _asset ? picture() : UI::Image();
    _backgroundView->setHidden(!_asset);
    _frameNormal->setHidden(!_asset);
    _thumbnailView->setHidden(image.isNull());
    _durationLabel->setHidden(image.isNull() || _assetType != atVideo);
    _frameSelected->setHidden(image.isNull() || _asset->GetID() != globals().selectedAssetID());
    _thumbnailView->setImage(image);
    if (image.isNull())
        return;

    _thumbnailView->setFrame(
        UI::placeContent(image.size(), UI::Insets::all(4).shrink(bounds()), UI::ContentMode::AspectFit));
    if (_assetType == atVideo)
        showDuration();
}

void ThumbnailImageView::showDuration()
{
    const auto duration = TimeUtilities::SecondsToTime(_asset->GetDuration(), TimelineModel::tc30);
    _durationLabel->setText(
        QString::fromStdString(TimeUtilities::TimeToTimecode(duration, TimelineModel::tcCompact) + " "));
    _durationLabel->setFrame({5, height() - 21, width() - 8, 17});
}

void ThumbnailImageView::handleSingleTap()
{
    AssetActions::leaveEditingModes();
    if (const auto asset = _asset) {
        AssetActions::selectAndPreview(asset);
        _selectionChanged();
    }
}

void ThumbnailImageView::handleDoubleTap()
{
    AssetActions::leaveEditingModes();
    if (const auto asset = _asset)
        AssetActions::insertAtPlayhead(asset);
}
