#pragma once

#include "app/globals/Handles.h"
#include "app/widgets/PanelPresenter.h"
#include "base/Timer.h"

class IEditor;

/// Opens and closes the attributes panel of the selected clip. All that happens in between is one undo step.
class AttributesSession : public QObject {
public:
    /// `didDismiss` is called as the panel starts to close.
    AttributesSession(IEditor& editor, std::function<void()> didDismiss);

    /// `anchor` is in the editor's view.
    void open(QPointF anchor);
    /// Does nothing unless a panel is open.
    void dismiss();
    /// The same, without waiting for a fade.
    void dismissNow();

private:
    void presentPanel(const ClipHandle& clip, QPointF anchor);
    void commit();

    IEditor& _editor;
    std::function<void()> _didDismiss;
    PanelPresenter _presenter;
    Base::Timer _opening;
};
