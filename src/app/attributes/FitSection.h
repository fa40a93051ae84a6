#pragma once

#include "app/attributes/PanelSection.h"
#include "app/globals/Handles.h"
#include "model/timeline/IMedia.h"
#include "platform/ui/Button.h"

/// The three buttons that choose how a clip's pictures fill the frame.
class FitSection : public PanelSection {
    Q_OBJECT

public:
    FitSection(double top, double height, const UI::Image& ground, ClipHandle clip);

signals:
    /// The clip's media have been stored with the mode, which may be the one they had.
    void fitModeSet();

private:
    std::vector<MediaHandle> mediaToFit() const;
    void setFitMode(TimelineModel::FitMode mode);
    void updateFitButtons();

    const ClipHandle _clip;
    std::vector<std::pair<TimelineModel::FitMode, std::shared_ptr<UI::Button>>> _buttons;
};
