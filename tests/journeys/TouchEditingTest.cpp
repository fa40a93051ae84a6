#include "Journey.h"

#include "app/globals/Texts.h"
#include "app/preview/PlayerController.h"
#include "app/preview/TransformWidget.h"
#include "model/library/IAsset.h"
#include "model/timeline/IMedia.h"
#include "render/IPlayer.h"
#include "support/media/TestMedia.h"

#include <numbers>

using Support::IsNear;
using Support::Picture;
using Support::Pixel;

namespace {

constexpr QSize kFrameSize(320, 180);

/// The box round the pixels that match, as shares of the picture.
QRectF boxOf(const Picture& picture, const std::function<bool(Pixel)>& matches)
{
    QRect box;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (matches(picture.At(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    return QTransform::fromScale(1.0 / picture.width, 1.0 / picture.height).mapRect(QRectF(box));
}

/// Edits by finger in the preview, and looks for the edits in the exported movie.
class TouchEditing : public Journey {
protected:
    TouchEditing()
    {
        driver().use(Support::Driver::Pointer::Finger);
        createProject("By touch");
    }

    /// The preview gives up on a touch whose scene takes long to load, as it can on a busy machine.
    void waitForScene()
    {
        const auto player = globals().getRMPlayer();
        ASSERT_TRUE(driver().waitUntil([&] { return player->GetLiveClip() == clip(0) && player->IsSceneLoaded(); }));
    }

    void fillZone(const QString& album, const std::string& name, QPointF zone)
    {
        driver().pickUp(browseTo(album, name));
        driver().move(zone - QPointF(0, 20));
        waitForScene();
        driver().move(zone);
        driver().up();
        driver().settle();
    }

    Picture exportedFrameAt(double seconds)
    {
        const std::string movie = saveToCameraRoll("MEDIUM");
        return Support::DecodeFrames(movie, kFrameSize.width(), kFrameSize.height()).at(size_t(seconds * 30));
    }
};

TEST_F(TouchEditing, AMontageIsFilledByDraggingOntoItsZones)
{
    append("MONTAGE_ALBUM", "02M - Side by Side");
    fillZone("PHOTO_ALBUM", "blue.jpg", inPreview(0.75, 0.5));
    ASSERT_TRUE(previewComesToShow(kBlue, 0.75, 0.5));
    fillZone("VIDEO_ALBUM", "red.mp4", inPreview(0.25, 0.5));
    ASSERT_TRUE(previewComesToShow(kRed, 0.25, 0.5));

    const Picture frame = exportedFrameAt(1.8);
    EXPECT_TRUE(IsNear(frame.At(80, 90), kRed, kColourTolerance));
    EXPECT_TRUE(IsNear(frame.At(240, 90), kBlue, kColourTolerance));
}

TEST_F(TouchEditing, AMontageRenderedToAMovieIsFilledOnItsZonesToo)
{
    append("MONTAGE_ALBUM", "02M - Side by Side");
    choose("renderButton");
    const PlayerController& player = *app().editor().getCompPlayerController();
    ASSERT_TRUE(driver().waitUntil(
        [&] { return clip(0)->IsRendered() && player.playerMode() == pmTimeline && player.playerState() == psReady; },
        400));
    driver().settle();

    driver().pickUp(browseTo("VIDEO_ALBUM", "red.mp4"));
    driver().move(inPreview(0.25, 0.45));
    waitForScene();
    driver().move(inPreview(0.25, 0.5));
    const auto* outline = dynamic_cast<TransformWidget*>(driver().find("transformOverlay"));
    EXPECT_TRUE(outline && outline->style() == TransformWidget::DropTarget);
    driver().up();
    driver().settle();

    ASSERT_TRUE(previewComesToShow(kRed, 0.25, 0.5));
    EXPECT_FALSE(clip(0)->IsRendered());
    int filled = 0;
    for (long index = 0; index < clip(0)->GetMediaCount(); ++index)
        filled += clip(0)->GetMedia(index)->GetAsset()->GetURL().ends_with("/red.mp4");
    EXPECT_EQ(filled, 1);
}

TEST_F(TouchEditing, AnInsetIsMovedAndPinched)
{
    append("VIDEO_ALBUM", "red.mp4");
    const UI::View& inset = browseTo("VIDEO_ALBUM", "green.mp4");
    carry(inset, tile(0));
    choose(localized("PICTURE_IN_PICTURE"));

    // The inset starts at the top right, 0.36 of the frame wide.
    ASSERT_TRUE(previewComesToShow(kGreen, 0.72, 0.2));
    waitForScene();
    driver().drag(inPreview(0.78, 0.25), inPreview(0.4, 0.6));
    waitForScene();
    driver().pinch(inPreview(0.4, 0.6), 1.5);
    driver().settle();

    const Picture frame = exportedFrameAt(1);
    const QRectF box = boxOf(frame, [](Pixel pixel) { return IsNear(pixel, kGreen, kColourTolerance); });
    EXPECT_NEAR(box.center().x(), 0.4, 0.03);
    EXPECT_NEAR(box.center().y(), 0.6, 0.03);
    EXPECT_NEAR(box.width(), 0.36 * 1.5, 0.05);
    EXPECT_TRUE(IsNear(frame.At(300, 20), kRed, kColourTolerance));
}

TEST_F(TouchEditing, ATitleIsRewordedShrunkTurnedAndMoved)
{
    append("VIDEO_ALBUM", "red.mp4");
    const UI::View& title = browseTo("TITLE_ALBUM", "01M - Opening");
    carry(title, tile(0));
    EXPECT_TRUE(driver().view<UI::Button>("editorInfoButton").isEnabled());

    waitForScene();
    driver().tap(inPreview(0.5, 0.5));
    driver().key(Qt::Key_A, Qt::ControlModifier);
    driver().type("HHHHHH");
    driver().key(Qt::Key_Return);
    waitForScene();
    driver().pinch(inPreview(0.5, 0.5), 0.6);
    waitForScene();
    driver().twist(inPreview(0.5, 0.5), std::numbers::pi / 2);
    waitForScene();
    driver().drag(inPreview(0.5, 0.5), inPreview(0.2, 0.5));
    driver().settle();
    waitForScene();
    driver().tap(inPreview(0.2, 0.5));
    EXPECT_EQ(driver().view("titleField").displayedText(), "HHHHHH");
    driver().key(Qt::Key_Return);

    const QRectF box = boxOf(exportedFrameAt(1), [](Pixel pixel) { return pixel.blue > 170; });
    EXPECT_NEAR(box.center().x(), 0.2, 0.04);
    EXPECT_NEAR(box.center().y(), 0.5, 0.05);
    EXPECT_GT(box.height() * kFrameSize.height(), 3 * box.width() * kFrameSize.width()) << "the line stands upright";
    EXPECT_LT(box.height(), 0.8);
}

} // namespace
