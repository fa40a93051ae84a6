#pragma once

#include "platform/ui/Callback.h"
#include "platform/ui/Overlay.h"

#include <QStringList>

namespace UI {

class Label;
class OverlayButton;

/// A question or notice in the middle of the dimmed canvas. Showing it does not block: the answer comes later, as the
/// index of the button, after the alert has been dismissed. Alerts come one at a time: one shown while another is on
/// screen, or while a panel that shows work in progress holds them back, waits until that one has gone.
class Alert : public Overlay {
    Q_OBJECT

public:
    /// While it lives, alerts wait: held by a panel that shows work in progress, which an alert must not cover.
    /// Main thread only.
    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };

    using Answer = Callback<int>;

    /// Up to three buttons. The first is the one that cancels, which Esc presses.
    static std::shared_ptr<Alert> show(const QString& title, const QString& message, const QStringList& buttons,
                                       Answer answer = {});

    /// An action sheet: a list of choices with a cancel button under it, whose index is the one after the last choice.
    /// A touch outside cancels it, too.
    static std::shared_ptr<Alert> showSheet(const QString& title, const QStringList& choices, const QString& cancel,
                                            Answer answer);

    enum class Kind { Question, Sheet };

    Alert(Kind kind, const QString& title, const QString& message, const QStringList& buttons, Answer answer);

    /// For a question whose first button is not the harmless one.
    void setCancelIndex(int index) { _cancelIndex = index; }

    void cancel() override { choose(_cancelIndex); }
    void touchesBegan(const Touch& touch) override;

protected:
    void layoutSubviews() override;
    void didClose() override;

private:
    /// Shows it now, or queues it behind the alert on screen.
    void present();
    /// Unless an alert is on screen or held back.
    static void showNextWaiting();
    void addText(const QString& text, const QFont& font, const QColor& color);
    void addButton(const QString& title, qsizetype count);
    double layoutButtons(const QRectF& firstRow);
    void choose(int index);

    Kind _kind;
    int _cancelIndex;
    Answer _answer;
    std::shared_ptr<View> _panel;
    std::vector<std::shared_ptr<Label>> _texts;
    std::vector<std::shared_ptr<OverlayButton>> _buttons;
};

} // namespace UI
