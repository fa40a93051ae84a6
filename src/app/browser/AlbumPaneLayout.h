#pragma once

#include "platform/ui/Geometry.h"

#include <array>
#include <optional>

/// Where the pieces of the media browser lie, in the pane.
struct AlbumPaneLayout {
    static constexpr int kTabCount = 6;

    QRectF titleBar;
    QRectF tabBar;
    QRectF page;
    QRectF breadcrumbs;
    std::optional<int> titleAnchor;
    QRectF toolBar;
    QRectF captureButton;
    QRectF categoryBar;
    std::optional<QRectF> overlayFrame;
    std::array<QRectF, kTabCount> tabs; ///< In the tab bar.
    double categoryInset = 6;

    static AlbumPaneLayout tablet(UI::Orientation orientation);

    /// `buttonWidth` is kept free at the top left, for the editor's own button.
    static AlbumPaneLayout phone(QSizeF pane, double buttonWidth);

    /// In the category bar: the buttons share its width in whole points, one point apart.
    QRectF categoryButton(int index, int count) const;
};
