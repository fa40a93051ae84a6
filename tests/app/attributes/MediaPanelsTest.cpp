#include "PanelTest.h"

using namespace TimelineModel;
using Support::Studio;

using MediaPanels = PanelTest;

TEST_F(MediaPanels, VolumeAndFadesOfASongAreOneUndoStep)
{
    const auto clip = Studio::Place(project, studio().AddSong("song.m4a", 6), 0, 3000);
    const std::string before = Support::Describe(project);
    openPanel(clip);
    EXPECT_EQ(textOf("volumeValue"), "100%");

    slide("volumeSlider", 0.5);
    slide("fadeInSlider", 1.1);
    slide("fadeOutSlider", 1.1);
    EXPECT_EQ(textOf("fadeInValue"), "2.14");
    EXPECT_EQ(clip->GetMedia(0)->GetFadeInDuration().value, 1480);
    EXPECT_EQ(clip->GetMedia(0)->GetFadeOutDuration().value, 1460);
    EXPECT_NEAR(clip->GetMedia(0)->GetVolume(), 0.5, 0.01);
    driver().saveScreenshot("attributes-audio");

    tap("Done");
    EXPECT_EQ(Support::Describe(Studio::Reopen(project)), Support::Describe(project));
    tap("undoButton");
    EXPECT_EQ(Support::Describe(project), before);
}

TEST_F(MediaPanels, AVeryShortSongCannotFadeOut)
{
    const auto clip = Studio::Place(project, studio().AddSong("song.m4a", 1), 0, 100);
    clip->GetMedia(0)->SetVolume(0.57f);
    openPanel(clip);

    EXPECT_EQ(textOf("volumeValue"), "56%");
    EXPECT_TRUE(driver().view<UI::Slider>("fadeInSlider").isEnabled());
    EXPECT_FALSE(driver().view<UI::Slider>("fadeOutSlider").isEnabled());
}

TEST_F(MediaPanels, APhotoHasOnlyItsFitWhichIsAnnouncedAtOnce)
{
    openPanel(Studio::Append(project, studio().AddPhoto("photo.jpg")));
    EXPECT_EQ(panelHeight(), 126);
    EXPECT_FALSE(driver().find("volumeSlider"));

    QObject observer;
    std::vector<TimelineUpdateType> updates;
    globals().addUpdateTimelineObserver(&observer, [&] { updates.push_back(globals().getUpdateType()); });
    tap("fitStretch");
    EXPECT_THAT(updates, testing::ElementsAre(tuParameters));
    EXPECT_TRUE(driver().view<UI::Button>("fitStretch").isSelected());
    EXPECT_FALSE(driver().view<UI::Button>("fitAspectFit").isSelected());
    driver().saveScreenshot("attributes-photo");

    tap("Done");
    EXPECT_EQ(storedClip()->GetMedia(0)->GetFitMode(), fmStretchToFill);
}

TEST_F(MediaPanels, DeleteAsksFirstAndSharesTheStepOfThePanel)
{
    const auto clip = Studio::Append(project, studio().AddVideo("clip.mov", 5));
    const std::string before = Support::Describe(project);
    openPanel(clip);
    slide("fadeOutSlider", 1.1);
    EXPECT_EQ(clip->GetMedia(0)->GetFadeOutDuration().value, 1480);

    tap("attributesDelete");
    driver().saveScreenshot("attributes-video");
    EXPECT_EQ(project->GetTrack(0)->GetClipCount(), 1);
    tap("Are You Sure?");
    EXPECT_EQ(project->GetTrack(0)->GetClipCount(), 0);
    EXPECT_FALSE(driver().find("attributesPanel"));

    tap("undoButton");
    EXPECT_EQ(Support::Describe(project), before);
}

TEST_F(MediaPanels, AMontageFitsEveryInputAndIsDeletedWholeOnlyWhileItsInputIsAPlaceholder)
{
    const auto video = studio().AddVideo("clip.mov", 5);
    for (const bool isFilled : {false, true}) {
        SCOPED_TRACE(isFilled ? "filled" : "placeholder");
        const auto montage = Studio::Append(
            project, studio().AddTemplate(LibraryModel::atMontage, isFilled ? "Filled" : "Empty", "<scene/>", 2));
        if (isFilled)
            montage->GetMedia(1)->SetAsset(video);
        openPanel(montage);

        QObject observer;
        std::vector<TimelineUpdateType> updates;
        globals().addUpdateTimelineObserver(&observer, [&] { updates.push_back(globals().getUpdateType()); });
        tap("fitStretch");
        EXPECT_THAT(updates, testing::ElementsAre(tuParameters));
        for (long index = 0; index < montage->GetMediaCount(); ++index)
            EXPECT_EQ(montage->GetMedia(index)->GetFitMode(), fmStretchToFill) << index;

        tap("attributesDelete");
        tap("Are You Sure?");
        EXPECT_FALSE(driver().find("attributesPanel"));
        const TrackHandle track = project->GetTrack(0);
        ASSERT_EQ(track->GetClipCount(), isFilled ? 1 : 0);
        if (isFilled) {
            EXPECT_EQ(track->GetClip(0)->GetAsset(), video);
        }
    }
}

TEST_F(MediaPanels, AFadeOfAShorterVideoInAMontageStaysWithinTheVideo)
{
    const auto montage =
        Studio::Append(project, studio().AddTemplate(LibraryModel::atMontage, "Long", "<scene/>", 2), 6000);
    const MediaHandle video = montage->GetMedia(1);
    video->SetAsset(studio().AddVideo("clip.mov", 4));
    video->UpdateArchive();
    openPanel(montage);

    slide("fadeInSlider", 0.1);
    slide("fadeOutSlider", 1.1);
    EXPECT_EQ(video->GetFadeInDuration().value, 280);
    EXPECT_EQ(video->GetFadeOutDuration().value, 2080);
    EXPECT_EQ(textOf("fadeOutValue"), "3.14");
    driver().saveScreenshot("attributes-montage-fades");

    tap("Done");
    EXPECT_EQ(Support::Describe(Studio::Reopen(project)), Support::Describe(project));
}
