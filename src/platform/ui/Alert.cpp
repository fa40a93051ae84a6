#include "platform/ui/Alert.h"

#include "base/Queue.h"
#include "platform/ui/Label.h"
#include "platform/ui/OverlayButton.h"
#include "platform/ui/Window.h"

#include <deque>

namespace UI {

namespace {

constexpr double kPanelWidth = 340;
constexpr double kCanvasMargin = 12;
constexpr double kPadding = 18;
constexpr double kGap = 8;

/// An alert that waits for the one on screen to go, with the canvas that it is to be shown on.
struct WaitingAlert {
    std::weak_ptr<View> canvas;
    std::shared_ptr<Alert> alert;
};

/// Oldest first. Main thread only.
std::deque<WaitingAlert>& waitingAlerts()
{
    static std::deque<WaitingAlert> waiting;
    return waiting;
}

/// How many `Alert::Hold`s live. Main thread only.
int& holdCount()
{
    static int count = 0;
    return count;
}

bool showsAlert(const View& canvas)
{
    return std::ranges::any_of(canvas.subviews(), [](const auto& view) {
        const auto alert = dynamic_cast<const Alert*>(view.get());
        return alert && alert->isPresented();
    });
}

} // namespace

std::shared_ptr<Alert> Alert::show(const QString& title, const QString& message, const QStringList& buttons,
                                   Answer answer)
{
    auto alert = std::make_shared<Alert>(Kind::Question, title, message, buttons, std::move(answer));
    alert->present();
    return alert;
}

std::shared_ptr<Alert> Alert::showSheet(const QString& title, const QStringList& choices, const QString& cancel,
                                        Answer answer)
{
    auto sheet =
        std::make_shared<Alert>(Kind::Sheet, title, QString(), choices + QStringList{cancel}, std::move(answer));
    sheet->present();
    return sheet;
}

Alert::Hold::Hold()
{
    ++holdCount();
}

// After the current event: a hold may end while its window is being taken down.
Alert::Hold::~Hold()
{
    --holdCount();
    Base::MainQueue().Async([] { showNextWaiting(); });
}

void Alert::present()
{
    // Behind those that wait already, which come first.
    View& canvas = Window::current()->canvas();
    waitingAlerts().push_back({canvas.shared_from_this(), std::static_pointer_cast<Alert>(shared_from_this())});
    showNextWaiting();
}

void Alert::didClose()
{
    showNextWaiting();
}

void Alert::showNextWaiting()
{
    const Window* window = Window::current();
    if (!window || showsAlert(window->canvas()) || holdCount() > 0)
        return;
    // Those of a window that is gone are dropped.
    auto& waiting = waitingAlerts();
    while (!waiting.empty()) {
        const WaitingAlert next = std::move(waiting.front());
        waiting.pop_front();
        if (next.canvas.lock().get() == &window->canvas()) {
            next.alert->Overlay::show();
            return;
        }
    }
}

Alert::Alert(Kind kind, const QString& title, const QString& message, const QStringList& buttons, Answer answer)
    : _kind(kind)
    , _cancelIndex(kind == Kind::Sheet ? static_cast<int>(buttons.size()) - 1 : 0)
    , _answer(std::move(answer))
    , _panel(add<View>())
{
    setBackgroundColor(Theme::kScrim);
    _panel->setBackgroundColor(Theme::kPanel);
    _panel->setBorder(Theme::kOutline, 1);
    _panel->setCornerRadius(10);

    addText(title, boldSystemFont(17), Theme::kBrightText);
    addText(message, systemFont(14), Theme::kText);
    for (const QString& button : buttons)
        addButton(button, buttons.size());
}

void Alert::addText(const QString& text, const QFont& font, const QColor& color)
{
    if (text.isEmpty())
        return;
    const auto label = _texts.emplace_back(_panel->add<Label>(QRectF(), text));
    label->setFont(font);
    label->setTextColor(color);
    label->setAlignment(Qt::AlignHCenter);
    label->setLineBreak(LineBreak::Wrap);
    label->setShrinksToFit(true);
}

void Alert::addButton(const QString& title, qsizetype count)
{
    const int index = static_cast<int>(_buttons.size());
    auto emphasis = OverlayButton::Filled;
    if (count <= 2 && index == count - 1 && _kind == Kind::Question)
        emphasis = OverlayButton::Preferred;
    else if (count > 2 && index == _cancelIndex)
        emphasis = OverlayButton::Bare;

    const auto button = _buttons.emplace_back(_panel->add<OverlayButton>(title, emphasis));
    connect(button.get(), &Button::tapped, this, [this, index] { choose(index); });
}

void Alert::layoutSubviews()
{
    const double panelWidth = std::min(kPanelWidth, width() - 2 * kCanvasMargin);
    const double innerWidth = panelWidth - 2 * kPadding;
    const double tallestText = height() / 2.5;

    double y = kPadding;
    for (const auto& label : _texts) {
        const double textHeight = std::min(textSize(label->text(), label->font(), innerWidth).height(), tallestText);
        label->setFrame({kPadding, y, innerWidth, textHeight});
        y += textHeight + kGap;
    }
    y = layoutButtons({kPadding, _texts.empty() ? y : y + kGap, innerWidth, OverlayButton::kHeight});

    const QRectF frame = centeredRect({panelWidth, y + kPadding}, bounds().center());
    _panel->setFrame({frame.topLeft().toPoint(), frame.size()});
}

/// Two short buttons share `firstRow`; otherwise each has a row, the cancel button last. Answers where they end.
double Alert::layoutButtons(const QRectF& firstRow)
{
    const double half = (firstRow.width() - kGap) / 2;
    const auto isShort = [half](const auto& button) { return button->naturalWidth() <= half; };
    if (_kind == Kind::Question && _buttons.size() == 2 && std::ranges::all_of(_buttons, isShort)) {
        _buttons[0]->setFrame(firstRow.adjusted(0, 0, -half - kGap, 0));
        _buttons[1]->setFrame(firstRow.adjusted(half + kGap, 0, 0, 0));
        return firstRow.bottom();
    }

    QRectF row = firstRow;
    for (size_t i = 1; i <= _buttons.size(); ++i) {
        _buttons[(_cancelIndex + i) % _buttons.size()]->setFrame(row);
        row.translate(0, row.height() + kGap);
    }
    return row.top() - kGap;
}

void Alert::touchesBegan(const Touch& touch)
{
    if (_kind == Kind::Sheet && !_panel->frame().contains(touch.locationIn(this)))
        cancel();
}

void Alert::choose(int index)
{
    if (!isPresented())
        return;
    dismiss();
    // What the answer shows comes before the alerts that were waiting.
    _answer(index);
    showNextWaiting();
}

} // namespace UI
