#pragma once

#include "app/attributes/PanelSection.h"
#include "app/globals/Handles.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"

/// What the attributes panels share: the clip, and a title bar with Delete and Done over a stack of sections.
/// The editor holds a transaction open for as long as a panel shows.
class AttributesController : public UI::ViewController {
public:
    bool canBecomeFirstResponder() const override { return true; }

protected:
    explicit AttributesController(ClipHandle clip);

    /// Makes the view with its title bar, and reports the visit under `channel`.
    void loadPanel(const QString& heading, const std::string& channel);
    /// Where the next section goes.
    double nextTop() { return view()->height(); }
    /// The panel grows to hold it.
    void append(const std::shared_ptr<PanelSection>& section);
    void appendFitSection(double height, const UI::Image& ground);
    /// With fades of equal limits.
    void appendSoundSection(const MediaHandle& media, const UI::Image& ground);

    void postClipChanged();
    virtual void donePressed();

    const ClipHandle _clip;

private:
    void deleteClip();
    void doDeleteClip();

    const TrackHandle _track;
    std::shared_ptr<UI::Button> _deleteButton;
};
