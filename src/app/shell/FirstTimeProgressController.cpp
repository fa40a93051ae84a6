#include "app/shell/FirstTimeProgressController.h"

#include "app/globals/KivGlobals.h"
#include "app/globals/Panels.h"
#include "app/widgets/CenteringView.h"
#include "base/Log.h"
#include "model/library/IAssetLibrary.h"
#include "model/library/LibraryProgress.h"
#include "platform/desktop/IdleTimer.h"
#include "platform/ui/ProgressView.h"

FirstTimeProgressController::FirstTimeProgressController()
{
    _timer.StartRepeating(0.25, [this] { checkProgress(); });
}

void FirstTimeProgressController::loadView()
{
    setView(std::make_shared<CenteringView>());
    view()->setObjectName("libraryProgress");
    view()->setBackgroundColor(QColor::fromRgbF(0, 0, 0, 0.7f));

    const double width = globals().isPhone() ? 300 : 400;
    const auto row = [width](double y, double height) { return QRectF(20, y, width - 40, height); };
    const auto frame = view()->add(QRectF(0, 0, width, 214));
    addPanelBackground(*frame);
    addLabel(*frame, row(0, kPanelTitleBarHeight), localized("PROGRESS_TITLE"), 21, Qt::AlignHCenter);
    addLabel(*frame, row(56, 64), localized("PROGRESS_DESC"), 16, Qt::AlignHCenter)->setLineBreak(UI::LineBreak::Wrap);

    _progressText = addLabel(*frame, row(132, 24), localized("PROGRESS_WAIT"), 16, Qt::AlignHCenter);
    _progressProgress = frame->add<UI::ProgressView>(row(160, 16));
    globals().setProgressStyle(*_progressProgress);
    _progressCategory = addLabel(*frame, row(178, 20), {}, 12, Qt::AlignHCenter);
}

void FirstTimeProgressController::checkProgress()
{
    if (g_Library_HasStarted && !LibraryModel::GetAssetLibrary()->IsUpdating()) {
        _timer.Stop();
        view()->removeFromSuperview();
        _alertHold.reset();
        return;
    }
    const int total = g_Library_ProgressTotal;
    _progressText->setText(localized(g_Library_ProgressText.Get()));
    _progressCategory->setText(localized(g_Library_ProgressCategory.Get()));
    _progressProgress->setProgress(total > 0 ? double(g_Library_ProgressCount) / total : 0);
}

bool FirstTimeProgressController::shouldAutorotateTo(UI::Orientation orientation) const
{
    return !globals().isPhone() || orientation == UI::Orientation::Portrait;
}

void FirstTimeProgressController::viewDidAppear()
{
    Platform::SetIdleTimerDisabled(true);
    PI_LOG(AREA_UIAPP, LOG_WARN, "IdleTimerDisabled - firstTimeProgress - viewDidAppear");
}

void FirstTimeProgressController::viewDidDisappear()
{
    Platform::SetIdleTimerDisabled(false);
    PI_LOG(AREA_UIAPP, LOG_WARN, "IdleTimerEnabled - firstTimeProgress - viewDidDisappear");
}
