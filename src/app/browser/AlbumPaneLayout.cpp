#include "app/browser/AlbumPaneLayout.h"

#include <cmath>

namespace {

// clang-format off
const AlbumPaneLayout kTabletPortrait{
    .titleBar      = {0, 0, 768, 44},
    .tabBar        = {0, 44, 98, 154},
    .page          = {99, 44, 663, 148},
    .breadcrumbs   = {98, 0, 350, 44},
    .titleAnchor   = 185,
    .toolBar       = {0, 0, 768, 44},
    .captureButton = {3, 0, 46, 46},
    .categoryBar   = {450, 2, 312, 42},
    .overlayFrame  = QRectF(98, 43, 666, 150),
    .tabs          = {{{3, 5, 46, 46},  {3, 51, 46, 46},  {3, 97, 46, 46},
                       {50, 5, 46, 46}, {50, 51, 46, 46}, {50, 97, 46, 46}}},
};

const AlbumPaneLayout kTabletLandscape{
    .titleBar      = {0, 0, 413, 44},
    .tabBar        = {0, 44, 45, 312},
    .page          = {46, 44, 414, 312},
    .breadcrumbs   = {47, 0, 364, 44},
    .titleAnchor   = 205,
    .toolBar       = {0, 0, 462, 44},
    .captureButton = {2, 355, 43, 44},
    .categoryBar   = {45, 357, 416, 42},
    .overlayFrame  = QRectF(45, 43, 416, 314),
    .tabs          = {{{1, 0, 44, 44},   {1, 52, 44, 44},  {1, 104, 44, 44},
                       {1, 156, 44, 44}, {1, 208, 44, 44}, {1, 260, 44, 44}}},
};
// clang-format on

} // namespace

AlbumPaneLayout AlbumPaneLayout::tablet(UI::Orientation orientation)
{
    return UI::isLandscape(orientation) ? kTabletLandscape : kTabletPortrait;
}

AlbumPaneLayout AlbumPaneLayout::phone(QSizeF pane, double buttonWidth)
{
    constexpr double tab = 24;
    constexpr double spacing = 5;
    constexpr double strip = 32;
    constexpr double capture = strip - 6;

    const double tabBarWidth = std::floor(tab + spacing + spacing / 2);
    const double bottom = pane.height() - strip;
    AlbumPaneLayout layout{
        .titleBar = {0, 0, pane.width(), strip},
        .tabBar = {0, strip + 1, tabBarWidth, pane.height() - 2 * (strip + 1)},
        .page = {tabBarWidth, strip, pane.width() - tabBarWidth, pane.height() - 2 * strip},
        .breadcrumbs = {spacing + buttonWidth, 0, pane.width() - 2 * spacing - buttonWidth, strip},
        .toolBar = {0, bottom, pane.width(), strip},
        .captureButton = {pane.width() - capture - 3, bottom + 3, capture, capture},
        .categoryBar = {spacing, bottom, pane.width() - capture - 44, strip},
        .categoryInset = 3,
    };

    const double top = std::floor((layout.tabBar.height() - (kTabCount - 1) * spacing - kTabCount * tab) / 2);
    for (int index = 0; index < kTabCount; ++index)
        layout.tabs[index] = {std::floor((tabBarWidth - tab) / 2), top + index * (tab + spacing), tab, tab};
    return layout;
}

QRectF AlbumPaneLayout::categoryButton(int index, int count) const
{
    const auto edge = [&](int number) { return std::floor(categoryBar.width() * number / count); };
    const double left = index == 0 ? 0 : edge(index) + 1;
    return {left, categoryInset, edge(index + 1) - left, categoryBar.height() - 2 * categoryInset};
}
