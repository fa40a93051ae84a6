#include "app/editor/EditorLayout.h"

namespace {

/// The media browser's shares of the phone's screen.
constexpr double kAlbumWidth = 0.5;
constexpr double kAlbumHeight = 0.535;

} // namespace

EditorLayout::EditorLayout(const Screen& screen)
{
    if (screen.isPhone)
        placePhonePanes(screen);
    else
        placeTabletPanes(screen);
    if (screen.isPreviewFullscreen)
        preview = screen.bounds;

    placeSwitch(screen);
    placePreviewButtons(screen.buttonSize);
}

void EditorLayout::placeTabletPanes(const Screen& screen)
{
    if (UI::isLandscape(screen.orientation)) {
        album = {0, 0, 462, 400};
        preview = {465, 0, 554, 400};
        storyline = {7, 400, 1010, 340};
        projectsButton = {2, 0, 44, 44};
    } else {
        album = {0, 806, 768, 198};
        preview = {5, 0, 758, 513};
        storyline = {7, 513, 754, 291};
        projectsButton = {0, 0, 44, 44};
    }
}

void EditorLayout::placePhonePanes(const Screen& screen)
{
    const QRectF& all = screen.bounds;
    const QSizeF button = screen.buttonSize;
    const QRectF upperRow(all.topLeft(), QSizeF(all.width(), all.height() * kAlbumHeight));
    storyline = all.adjusted(0, upperRow.height(), 0, 0);
    album = preview = upperRow;
    projectsButton = {QPointF(), button};

    if (!UI::isLandscape(screen.orientation)) {
        paneButton = {QPointF(album.width() - button.width() - 4, album.bottom() - 2 * button.height() - 12), button};
        return;
    }
    album.setWidth(all.width() * kAlbumWidth);
    preview.setLeft(album.right() + 1);
    projectsButton.moveLeft(screen.isPreviewFullscreen ? all.x() : preview.x());
}

void EditorLayout::placeSwitch(const Screen& screen)
{
    const bool isBesideAlbum = screen.isPhone || (UI::isLandscape(screen.orientation) && !screen.isPreviewFullscreen);
    const double x = isBesideAlbum ? 416 : 50;
    timecodeBackground = {x, 5, 175, 34};
    sourceButton = {x + 7, 0, 32, 44};
    timelineButton = {x + 55, 0, 32, 44};
    timecodeLabel = {x + 85, 5, 80, 34};
}

void EditorLayout::placePreviewButtons(QSizeF size)
{
    const double x = preview.right() - size.width();
    exportButton = {QPointF(x, -1), size};
    redoButton = {QPointF(x, preview.height() - size.height()), size};
    undoButton = redoButton.translated(-size.width(), 0);
    renderButton = undoButton.translated(-size.width(), 0);
}
