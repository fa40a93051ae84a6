#pragma once

#include "model/timeline/Ticks.h"
#include "platform/ui/Slider.h"
#include "support/app/Application.h"

#include <gmock/gmock.h>

/// The whole application with an empty project, for opening the panels of its clips.
class PanelTest : public testing::Test {
protected:
    explicit PanelTest(UI::Window::Device device = UI::Window::Device::Tablet)
        : app({.device = device})
    {
    }

    Support::Driver& driver() { return app.driver(); }
    Support::Studio& studio() { return app.studio(); }

    void openPanel(const ClipHandle& clip)
    {
        if (globals().getTimeline() != project)
            app.openEditor(project);
        const long index = project->GetTrackForClip(clip)->GetIndexOfClip(clip);
        globals().setSelectedClipAndPost(clip, index, nullptr, nullptr, false);
        app.editor().showAttributesForSelectedClip({300, 480});
        driver().settle();
    }

    void tap(const QString& nameOrText)
    {
        driver().tap(nameOrText);
        driver().settle();
    }

    /// Drags the thumb to a share of its way.
    void slide(const QString& name, double share)
    {
        const auto& slider = driver().view<UI::Slider>(name);
        const QRectF thumb = slider.thumbRect();
        const double x = thumb.width() / 2 + share * (slider.width() - thumb.width());
        driver().drag({slider, thumb.center()}, {slider, {x, thumb.center().y()}});
    }

    QString textOf(const QString& name) { return driver().view(name).displayedText(); }
    double panelHeight() { return driver().view("attributesPanel").height(); }
    ClipHandle storedClip() { return Support::Studio::Reopen(project)->GetTrack(0)->GetClip(0); }

    Support::Application app;
    Support::Studio::Project project = studio().NewProject();
};
