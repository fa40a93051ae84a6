#pragma once

#include "app/globals/ChangeHub.h"
#include "app/globals/IPrecisionTrimmer.h"
#include "app/preview/PlayerController.h"
#include "app/trimmer/Cut.h"
#include "app/trimmer/PrecisionTrimView.h"
#include "app/trimmer/TemplateStill.h"
#include "base/Timer.h"

/// Trims one cut of the primary track frame by frame, between stills of the two clips that meet there. Each step is
/// an undo step. For loop play it borrows the preview's player.
class PrecisionTrimController : public IPrecisionTrimmer, private PlayerControllerDelegate {
public:
    PrecisionTrimController();
    ~PrecisionTrimController() override;

    void calculateLayout(UI::Orientation orientation) override;
    void changeOrientation(UI::Orientation orientation) override;

    void backOneFrame() override;
    void forwardOneFrame() override;
    void backTenFrames() override;
    void forwardTenFrames() override;

    void startScrub() override {}
    void endScrub() override { seekToNewTime(); }
    /// Finds the cut at the current time.
    void seekToNewTime() override;

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    enum class Loop { Off, Starting, Running };

    void observeUpdateTimeline(Sender sender);
    void playerTapGesture(UI::TapGesture& gesture) override;

    void select(PrecisionTrimSelection selection);
    void selectBoth();
    void resetButtons();
    void showOffsets();
    void refreshPreviews();
    void showStill(PlayerController& player, TemplateStill& still, const ClipHandle& clip, int64_t sourceTime);
    void performTrimOnSelected(TimelineModel::TrimDirection direction, int64_t amount);
    void goToCut(std::optional<int64_t> time);

    void loopPlayPressed();
    void startLooping();
    void borrowPlayer();
    void stopLooping();
    void returnPlayer();

    const TrackHandle _trimTrack;
    std::shared_ptr<PrecisionTrimView> _controls;
    std::shared_ptr<PlayerController> _outPlayerController;
    std::shared_ptr<PlayerController> _inPlayerController;
    /// Over the players, for the templates that they cannot show.
    std::optional<TemplateStill> _outStill;
    std::optional<TemplateStill> _inStill;

    Cut _cut;
    PrecisionTrimSelection _currSelected = PrecisionTrimSelection::Out;
    /// How far each edge has moved since the cut was found, in ticks.
    int64_t _outTime = 0;
    int64_t _inTime = 0;
    Base::Timer _previewRefresh;

    Loop _loop = Loop::Off;
    /// Ends the fade into or out of loop play; starting the one calls off the other.
    Base::Timer _loopFade;
    QPointer<PlayerController> _compPlayerController;
};
