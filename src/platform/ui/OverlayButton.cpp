#include "platform/ui/OverlayButton.h"

namespace UI {

namespace {

constexpr double kTitleMargin = 14;

} // namespace

OverlayButton::OverlayButton(const QString& title, Emphasis emphasis)
    : _emphasis(emphasis)
{
    const QColor color = emphasis == Preferred ? Theme::kField : Theme::kBrightText;
    setTitle(title);
    setTitleColor(color);
    setTitleColor(color, Highlighted);
    setTitleInsets({0, kTitleMargin, 0, kTitleMargin});
    setShrinksToFit(true);
    setCornerRadius(6);
}

double OverlayButton::naturalWidth() const
{
    return textSize(title(), font()).width() + 2 * kTitleMargin;
}

void OverlayButton::updateContent()
{
    if (_emphasis == Preferred)
        setBackgroundColor(isHighlighted() ? Theme::kAccent.darker(130) : Theme::kAccent);
    else if (isHighlighted())
        setBackgroundColor(Theme::gray(88));
    else
        setBackgroundColor(_emphasis == Filled ? Theme::kControl : Qt::transparent);
}

} // namespace UI
