#pragma once

#include "model/timeline/Ticks.h"
#include "platform/ui/Alert.h"
#include "support/Waiting.h"
#include "support/app/Application.h"

#include <gmock/gmock.h>

/// The application with an editor that has no panes, so that nothing but the shell reacts.
class ShellTest : public testing::Test {
protected:
    explicit ShellTest(UI::Window::Device device = UI::Window::Device::Tablet)
        : app({.device = device, .rewire = &ShellTest::leaveOutPanes})
    {
    }

    static void leaveOutPanes(PageFactory& factory)
    {
        factory.preview = [] { return nullptr; };
        factory.storyline = [] { return nullptr; };
        factory.album = [] { return nullptr; };
        factory.dragTile = [](const ClipHandle&, const QRectF& frame) { return std::make_shared<UI::View>(frame); };
        factory.attributesPanel = [](AttributesPanel kind) {
            chosenPanels().push_back(kind);
            auto panel = std::make_shared<UI::ViewController>();
            panel->view()->setFrame({0, 0, 200, 100});
            panel->view()->setObjectName("panel");
            return panel;
        };
    }

    /// Of every attributes panel made, in order.
    static std::vector<AttributesPanel>& chosenPanels()
    {
        static std::vector<AttributesPanel> chosen;
        return chosen;
    }

    Support::Driver& driver() { return app.driver(); }
    Support::Studio& studio() { return app.studio(); }

    /// Also waits for what the tap sets in motion.
    void tap(const QString& nameOrText)
    {
        driver().tap(nameOrText);
        driver().settle();
    }
    bool shows(const QString& nameOrText) { return driver().find(nameOrText) != nullptr; }
    bool isEnabled(const QString& button) { return driver().view<UI::Button>(button).isEnabled(); }

    /// Opens a project of two clips of five seconds each.
    Support::Studio::Project openTwoClips()
    {
        const auto project = studio().NewProject();
        video = studio().AddVideo("clip.mov", 8);
        studio().Append(project, video, 3000, 600);
        studio().Append(project, video, 3000, 600);
        app.openEditor(project);
        return project;
    }

    static TrackHandle primaryTrack()
    {
        return globals().getTimeline()->GetTrackForType(TimelineModel::ttPrimaryVideo, 0);
    }

    Support::Application app;
    AssetHandle video;
    QObject observer;
};
