#pragma once

#include "platform/ui/Geometry.h"

/// Where the editor's panes and buttons lie, for one shape of the screen.
struct EditorLayout {
    struct Screen {
        QRectF bounds;
        UI::Orientation orientation;
        bool isPhone;
        bool isPreviewFullscreen;
        QSizeF buttonSize;
    };

    explicit EditorLayout(const Screen& screen);

    QRectF album;
    QRectF preview;
    QRectF storyline;

    QRectF projectsButton;
    QRectF exportButton;
    QRectF renderButton;
    QRectF undoButton;
    QRectF redoButton;
    /// The place of the phone's two buttons that swap browser and preview.
    QRectF paneButton;

    QRectF sourceButton;
    QRectF timelineButton;
    QRectF timecodeLabel;
    QRectF timecodeBackground;

private:
    void placeTabletPanes(const Screen& screen);
    void placePhonePanes(const Screen& screen);
    void placeSwitch(const Screen& screen);
    void placePreviewButtons(QSizeF size);
};
