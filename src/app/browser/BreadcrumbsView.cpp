#include "app/browser/BreadcrumbsView.h"

#include "app/browser/AlbumStyle.h"
#include "platform/ui/Fonts.h"

namespace {

constexpr double kBackButtonHeight = 30;
constexpr double kBackButtonShare = 0.3;
/// What the arrow of the back button's image needs beyond the two spaces that start its title. The spaces alone keep
/// clear of it only while the title is not cut short.
constexpr UI::Insets kBackTitleInsets{.left = 5};

} // namespace

BreadcrumbsView::BreadcrumbsView(UI::Callback<int> goBack)
    : _titleButton(addButton("breadcrumbTitle", 21))
    , _backButton(addButton("breadcrumbBack", 15))
{
    _titleButton->setInteractive(false);
    _backButton->setHidden(true);
    _backButton->setBackgroundImage(UI::Image::named("libraryBackButton.png").resizable({10, 25, 10, 10}));
    _backButton->setTitleInsets(kBackTitleInsets);
    connect(_backButton.get(), &UI::Button::tapped, this, [goBack = std::move(goBack)] { goBack(1); });
}

std::shared_ptr<UI::Button> BreadcrumbsView::addButton(const QString& name, double fontSize)
{
    const auto button = add<UI::Button>();
    button->setObjectName(name);
    button->setLineBreak(UI::LineBreak::TruncateMiddle);
    styleAlbumButton(*button, fontSize);
    return button;
}

void BreadcrumbsView::push(const QString& title)
{
    _items.append(title);
    calculateLayout();
}

void BreadcrumbsView::pop()
{
    popToCount(std::max<qsizetype>(getCount() - 1, 0));
}

void BreadcrumbsView::popToCount(qsizetype count)
{
    _items.resize(std::min(count, getCount()));
    calculateLayout();
}

void BreadcrumbsView::pushRoot(const QString& title)
{
    _items.clear();
    push(title);
}

/// Measured in the larger font for both buttons, which leaves the back button room for its arrow.
double BreadcrumbsView::widthOf(const UI::Button& button) const
{
    return UI::textSize(button.title(), _titleButton->font()).width();
}

void BreadcrumbsView::calculateLayout()
{
    if (_titleAnchor == 0)
        _titleAnchor = int(width() / 2);

    _backButton->setHidden(getCount() < 2);
    if (getCount() >= 2) {
        _backButton->setTitle("  " + _items[getCount() - 2]);
        _backButton->setFrame({0, std::floor((height() - kBackButtonHeight) / 2),
                               std::min(widthOf(*_backButton), kBackButtonShare * width()), kBackButtonHeight});
    }
    if (getCount() >= 1) {
        _titleButton->setTitle("  " + _items.last());
        const double titleWidth = std::min(widthOf(*_titleButton), (_titleAnchor - _backButton->width() - 2) * 2);
        _titleButton->setFrame({std::floor(_titleAnchor - titleWidth / 2), 0, titleWidth, height()});
    }
}
