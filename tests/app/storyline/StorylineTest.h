#pragma once

#include "app/storyline/ClipView.h"
#include "app/storyline/Clips.h"
#include "app/storyline/StoryboardController.h"
#include "app/storyline/TimelineController.h"
#include "app/storyline/TrimHandle.h"
#include "platform/ui/LongPressGesture.h"
#include "support/app/Application.h"

#include <gmock/gmock.h>

/// The editor with the storyline as its only pane, or with the preview above it, and a square in its corner from
/// which new clips are dragged.
class StorylineTest : public testing::Test {
protected:
    using Spot = Support::Driver::Spot;
    using Lengths = std::vector<int64_t>;

    enum class Preview { Absent, Present };

    explicit StorylineTest(UI::Window::Device device = UI::Window::Device::Tablet, Preview preview = Preview::Absent)
        : app(
            {.device = device,
             .rewire = preview == Preview::Absent ? &StorylineTest::leaveOutOtherPanes : &StorylineTest::leaveOutAlbum})
    {
    }

    static void leaveOutAlbum(PageFactory& factory)
    {
        factory.album = [] { return nullptr; };
    }
    static void leaveOutOtherPanes(PageFactory& factory)
    {
        leaveOutAlbum(factory);
        factory.preview = [] { return nullptr; };
    }

    Support::Driver& driver() { return app.driver(); }
    Support::Studio& studio() { return app.studio(); }
    StoryboardController& storyboard() { return controllerOf<StoryboardController>("storyboard"); }
    TimelineController& timeline() { return controllerOf<TimelineController>("timeline"); }

    template <class Controller>
    Controller& controllerOf(const QString& view)
    {
        return dynamic_cast<Controller&>(*driver().view(view).controller());
    }

    /// Appends videos of these lengths, each from a second into its source, and opens the editor.
    void open(const Lengths& videoLengths = {})
    {
        for (const int64_t length : videoLengths)
            studio().Append(project, video, length, 600);
        app.openEditor(project);
        driver().settle();
    }

    static ClipHandle clip(long index) { return primaryTrack()->GetClip(index); }
    TrackHandle audioTrack(long index) { return project->GetTrackForType(TimelineModel::ttBackgroundAudio, index); }

    static Lengths lengths()
    {
        Lengths all;
        for (long index = 0; index < primaryTrack()->GetClipCount(); ++index)
            all.push_back(lengthOf(clip(index)));
        return all;
    }

    /// The file holds what memory does.
    void expectStored() { EXPECT_EQ(Support::Describe(studio().Reopen(project)), Support::Describe(project)); }

    void undo()
    {
        driver().tap("undoButton");
        driver().settle();
    }

    /// `across` is 0 at the tile's left edge and 1 at its right.
    Spot onSegment(long index, double across = 0.5)
    {
        const QRectF tile = storyboard().layout().rect(index);
        return {storyboard().strip(), {tile.left() + across * tile.width(), tile.center().y()}};
    }

    Spot onTimeline(int64_t ticks, size_t row = 0)
    {
        const double x = timeline().scale().timeValueToPixels(ticks);
        return {timeline().pane(), {x, timeline().getTrackRect(row).center().y()}};
    }

    std::vector<ClipView*> viewsIn(const UI::View& parent)
    {
        auto views = driver().all<ClipView>();
        std::erase_if(views, [&](ClipView* view) { return view->superview() != &parent; });
        std::ranges::sort(views, {}, &ClipView::index);
        return views;
    }
    std::vector<ClipView*> segments() { return viewsIn(storyboard().strip()); }
    std::vector<ClipView*> bars() { return viewsIn(*timeline().row(0)->view()); }

    /// Picks a new clip up outside the storyline and holds it over `spot`.
    ClipHandle carry(const AssetHandle& asset, Spot spot, int64_t length = 0)
    {
        const ClipHandle carried = studio().MakeClip(project, asset, length);
        const auto source = app.editor().view()->add(QRectF(60, 60, 40, 40));
        const auto drag = [carried](UI::LongPressGesture& press) {
            globals().setDragSource(dsOutside);
            globals().dragClip(carried, press);
        };
        source->addGesture<UI::LongPressGesture>(source.get(), drag, UI::LongPressGesture::Drags);
        driver().pickUp(*source);
        driver().move(spot);
        return carried;
    }

    ClipHandle drop(const AssetHandle& asset, Spot spot, int64_t length = 0)
    {
        const ClipHandle dropped = carry(asset, spot, length);
        release();
        return dropped;
    }

    void release()
    {
        driver().up();
        driver().settle();
    }

    void choose(const QString& text)
    {
        driver().tap(text);
        driver().settle();
    }

    Support::Application app;
    Support::Studio::Project project = studio().NewProject();
    AssetHandle video = studio().AddVideo("clip.mov", 14);
};
