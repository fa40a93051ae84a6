#include "render/SourceProvider.h"
#include "nemo/core/IBuffer.h"
#include "nemo/core/IInstance.h"
#include "platform/media/StillImage.h"
#include "platform/media/stills/DecodingBudget.h"
#include "render/ISourceProvider.h"
#include "render/RenderTest.h"
#include "render/TitleStage.h"
#include "render/VideoThumbnail.h"
#include "support/OpenFiles.h"

#include <future>

namespace Support {
namespace {

using namespace RenderModel;
using namespace TimelineModel;
using testing::ElementsAre;

class SourceProviderTest : public RenderTest {
protected:
    struct Delivery {
        ProviderJobResult result;
        int64_t actualTime;
        Picture picture;
    };

    std::shared_ptr<IMedia> MediaOf(const Asset& asset) const { return MakeClip(_project, asset)->GetMedia(0); }

    Delivery Request(const std::shared_ptr<IMedia>& media, int64_t time, bool keep = false, bool close = false)
    {
        const auto answer = std::make_shared<std::promise<std::pair<ProviderJobResult, Time>>>();
        _provider->SubmitRequest(media, Ticks(time), _buffer, keep, close, ppHigh,
                                 [answer](auto, Time, auto, auto result, Time at) {
                                     answer->set_value({result, at});
                                 });
        const auto [result, actualTime] = answer->get_future().get();

        const auto [pitch, pixels] = _buffer->Lock(false);
        Picture picture = Picture::FromBGRA(pixels, 320, 180, ptrdiff_t(pitch));
        _buffer->Unlock(false);
        return {result, actualTime.value, std::move(picture)};
    }

    const std::shared_ptr<TitleStage> _stage = TitleStage::Create(nullptr, {320, 180}, 1);
    const std::shared_ptr<Nemo::IBuffer> _buffer = _stage->NewInputBuffer();
    const std::shared_ptr<ISourceProvider> _provider = Manager().GetSourceProvider();
};

TEST_F(SourceProviderTest, AKeptSessionReadsForwardsUntilItIsClosed)
{
    const auto media = MediaOf(AddMovie("a.mov", {.seconds = 2, .frameRate = "25"}));
    EXPECT_EQ(FrameNumber(Request(media, 0, true).picture), 0);
    EXPECT_EQ(Request(media, 60, true).actualTime, 72);
    EXPECT_EQ(FrameNumber(Request(media, 0, true, true).picture), 4);
    EXPECT_EQ(FrameNumber(Request(media, 0, true).picture), 0);

    EXPECT_EQ(FrameNumber(Request(media, 600).picture), 25);
    EXPECT_EQ(FrameNumber(Request(media, 9000).picture), 49);
}

TEST_F(SourceProviderTest, APortraitVideoIsUprightInABufferAndInAThumbnail)
{
    // Once turned clockwise, the numbered top quarter is on the right.
    const Asset asset = AddMovie("a.mov", {.width = 320, .height = 180, .colour = kRed, .rotation = 90});
    const Picture frame = Request(MediaOf(asset), 0).picture;
    EXPECT_TRUE(Shows(frame, 0.3, 0.5, kBlack));
    EXPECT_TRUE(Shows(frame, 0.4, 0.05, kRed));
    EXPECT_FALSE(Shows(frame, 0.63, 0.5, kRed));

    const auto thumbnailOf = [](const std::string& url) {
        return ToPicture(AV::DecodeImage(PI_RenderAndScaleMediaSampleToBuffer(url, Ticks(0), 160, 90)));
    };
    const Picture portrait = thumbnailOf(asset->GetURL());
    EXPECT_EQ(portrait.height, 90);
    EXPECT_NEAR(portrait.width, 51, 1);
    EXPECT_TRUE(Shows(portrait, 0.2, 0.05, kRed));
    EXPECT_FALSE(Shows(portrait, 0.9, 0.5, kRed));

    const Picture wide = thumbnailOf(AddVideo("b.mov", 0.1, 1280, 720)->GetURL());
    EXPECT_EQ(std::pair(wide.width, wide.height), std::pair(160, 90));
    EXPECT_TRUE(PI_RenderAndScaleMediaSampleToBuffer(AddSong("c.wav", 1)->GetURL(), Ticks(0), 160, 90).empty());
}

TEST_F(SourceProviderTest, LibraryPhotosAreFittedFilesStretchedAndTheRestIsAnError)
{
    const Picture fitted = Request(MediaOf(AddLibraryPhoto("a.jpg", {.colour = kRed, .orientation = 6})), 0).picture;
    EXPECT_TRUE(Shows(fitted, 0.1, 0.9, kBlack));
    EXPECT_TRUE(Shows(fitted, 0.2, 0.1, kWhite));
    EXPECT_TRUE(Shows(fitted, 0.2, 0.9, kRed));

    const Picture stretched = Request(MediaOf(AddPhoto("b.jpg")), 0).picture;
    EXPECT_TRUE(Shows(stretched, 0.02, 0.1, kWhite));

    for (const Asset& asset : {AddSong("c.wav", 1), AddAsset(LibraryModel::atPhoto, "library:%%", 4),
                               AddAsset(LibraryModel::atVideo, Files().Write("d.mov", "no movie"), 4)}) {
        const Delivery delivery = Request(MediaOf(asset), 0);
        EXPECT_EQ(delivery.result, pjError);
        EXPECT_TRUE(PicturesMatch(delivery.picture, stretched, 0));
    }
}

// The renderer's end waits for the pictures of its job, and a large photo takes many seconds.
TEST_F(SourceProviderTest, AtTheEndPhotosGiveUpAndTheirRequestsCallBackWithAnError)
{
    const auto provider = std::make_shared<SourceProvider>();
    const std::shared_ptr<IMedia> photo = MediaOf(AddLibraryPhoto("a.jpg", {}));
    // The memory that photos may take is held, so that the reader waits for its share with the file open.
    std::optional held = AV::DecodingBudget::ForPhotos().Reserve(AV::DecodingBudget::ForPhotos().Total());
    std::promise<ProviderJobResult> answer;
    provider->SubmitRequest(photo, Ticks(0), _buffer, false, false, ppHigh,
                            [&](auto, Time, auto, auto result, Time) { answer.set_value(result); });
    ASSERT_TRUE(WaitUntil([&] { return IsOpenHere(Files().Path("a.jpg")); }));

    provider->StopReadingPhotos();
    EXPECT_EQ(answer.get_future().get(), pjError);
    held.reset();
    std::promise<ProviderJobResult> later;
    provider->SubmitRequest(photo, Ticks(0), _buffer, false, false, ppHigh,
                            [&](auto, Time, auto, auto result, Time) { later.set_value(result); });
    EXPECT_EQ(later.get_future().get(), pjError);
}

TEST_F(SourceProviderTest, QueuedRequestsAreReplacedCancelledAndServedByPriority)
{
    const auto first = MediaOf(AddPhoto("a.jpg"));
    const auto second = MediaOf(AddPhoto("b.jpg"));
    std::vector<std::string> served;
    std::atomic<bool> isDone = false;
    const auto submit = [&](const auto& media, int64_t time, ProviderPriority priority, const char* name) {
        _provider->SubmitRequest(media, Ticks(time), _buffer, false, false, priority, [&, name, priority](auto...) {
            served.push_back(name);
            isDone = priority == ppLow;
        });
    };

    // From a callback, so that nothing is served in between.
    _provider->SubmitRequest(first, Ticks(0), _buffer, false, false, ppHigh, [&](auto...) {
        submit(second, 0, ppLow, "low");
        submit(second, 0, ppHigh, "cancelled");
        submit(first, 20, ppHigh, "replaced");
        submit(first, 40, ppHigh, "other time");
        submit(first, 20, ppHigh, "replacement");
        _provider->CancelAllRequestsForMedia(second, ppHigh);
    });
    ASSERT_TRUE(WaitUntil([&] { return isDone.load(); }));
    EXPECT_THAT(served, ElementsAre("other time", "replacement", "low"));
}

TEST_F(SourceProviderTest, ABufferThatTheCompositorRefusesFailsItsRequestAndTheNextIsServed)
{
    // The caller owns the pixels of such a buffer, so the compositor refuses to lock it.
    Nemo::ImageSettings settings;
    const auto callersOwn = _stage->Compositor()->GetBuffer(Nemo::btInputApp, settings, true, 100, false);
    for (const Asset& asset : {AddMovie("a.mov", {.width = 320, .height = 180}), AddPhoto("b.jpg")}) {
        const auto media = MediaOf(asset);
        std::promise<ProviderJobResult> refused;
        _provider->SubmitRequest(media, Ticks(0), callersOwn, false, false, ppHigh,
                                 [&](auto, Time, auto, auto result, Time) { refused.set_value(result); });
        EXPECT_EQ(refused.get_future().get(), pjError);
        EXPECT_EQ(Request(media, 0).result, pjDelivered);
    }
}

} // namespace
} // namespace Support
