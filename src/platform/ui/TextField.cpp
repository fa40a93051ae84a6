#include "platform/ui/TextField.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Theme.h"

#include <QLineEdit>
#include <QPainter>
#include <QValidator>

namespace UI {

namespace {

constexpr double kClearButtonWidth = 28;

/// Lets a function turn edits down; the line edit then takes them back by itself.
class FilterValidator : public QValidator {
public:
    FilterValidator(QObject* parent, std::function<bool(const QString&)> accepts)
        : QValidator(parent)
        , _accepts(std::move(accepts))
    {
    }

    State validate(QString& text, int&) const override { return _accepts(text) ? Acceptable : Invalid; }

private:
    std::function<bool(const QString&)> _accepts;
};

std::unique_ptr<QLineEdit> makeEditor()
{
    auto editor = std::make_unique<QLineEdit>();
    editor->setFrame(false);
    editor->setAttribute(Qt::WA_TranslucentBackground);
    editor->setFont(systemFont(17));

    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Theme::kBrightText);
    palette.setColor(QPalette::PlaceholderText, Theme::kDimText);
    palette.setColor(QPalette::Highlight, Theme::kAccent);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    editor->setPalette(palette);
    return editor;
}

} // namespace

TextField::TextField(const QRectF& frame)
    : WidgetView(makeEditor(), frame)
{
    editor().setValidator(new FilterValidator(this, [this](const QString& text) { return acceptsChange(text); }));
    connect(&editor(), &QLineEdit::textEdited, this, &TextField::didEdit);
    connect(&editor(), &QLineEdit::returnPressed, this, &TextField::returnPressed);
}

TextField::~TextField()
{
    // The editor validates once more as it loses the focus.
    editor().setValidator(nullptr);
    editor().disconnect(this);
}

QLineEdit& TextField::editor() const
{
    return static_cast<QLineEdit&>(widget());
}

QString TextField::text() const
{
    return editor().text();
}

void TextField::setText(const QString& text)
{
    _acceptedText = text;
    editor().setText(text);
    setNeedsDisplay();
}

void TextField::setPlaceholder(const QString& text)
{
    editor().setPlaceholderText(text);
}

void TextField::selectAll()
{
    editor().selectAll();
}

QFont TextField::font() const
{
    return editor().font();
}

void TextField::setFont(const QFont& font)
{
    editor().setFont(font);
}

void TextField::setTextColor(const QColor& color)
{
    QPalette palette = editor().palette();
    palette.setColor(QPalette::Text, color);
    editor().setPalette(palette);
}

void TextField::setAlignment(Qt::Alignment horizontal)
{
    editor().setAlignment(horizontal | Qt::AlignVCenter);
}

void TextField::setBackgroundImage(const Image& image)
{
    _background = image;
    setNeedsDisplay();
}

void TextField::setTextInsets(const Insets& insets)
{
    _insets = insets;
    setNeedsLayout();
}

void TextField::setShowsClearButton(bool shows)
{
    _showsClearButton = shows;
    setNeedsLayout();
    setNeedsDisplay();
}

bool TextField::acceptsChange(const QString& proposed) const
{
    return proposed == _acceptedText || !_acceptsChange || _acceptsChange(proposed);
}

void TextField::didEdit(const QString& text)
{
    if (std::exchange(_acceptedText, text) == text)
        return;
    setNeedsDisplay();
    emit textChanged(text);
}

void TextField::didBecomeFirstResponder()
{
    WidgetView::didBecomeFirstResponder();
    emit editingBegan();
}

void TextField::didResignFirstResponder()
{
    WidgetView::didResignFirstResponder();
    editor().deselect();
    emit editingEnded();
}

void TextField::touchesBegan(const Touch& touch)
{
    if (!isClearButtonShown() || !clearButtonRect().contains(touch.locationIn(this)))
        return WidgetView::touchesBegan(touch);

    becomeFirstResponder();
    editor().selectAll();
    editor().del();
}

QRectF TextField::widgetRect() const
{
    Insets insets = _insets;
    if (_showsClearButton)
        insets.right = std::max(insets.right, kClearButtonWidth);
    return insets.shrink(bounds());
}

QRectF TextField::clearButtonRect() const
{
    return {width() - kClearButtonWidth, 0, kClearButtonWidth, height()};
}

bool TextField::isClearButtonShown() const
{
    return _showsClearButton && !text().isEmpty();
}

void TextField::draw(QPainter& painter, const QRectF&)
{
    _background.draw(painter, bounds());
    if (!isClearButtonShown())
        return;

    constexpr double kRadius = 8;
    constexpr double kArm = 3;
    painter.translate(clearButtonRect().center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::kDimText);
    painter.drawEllipse(QPointF(), kRadius, kRadius);
    painter.setPen(QPen(Theme::kField, 1.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QLineF(-kArm, -kArm, kArm, kArm));
    painter.drawLine(QLineF(-kArm, kArm, kArm, -kArm));
}

} // namespace UI
