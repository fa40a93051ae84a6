#pragma once

#include "app/preview/LiveScene.h"

class TransformWidget;

/// What a clip does when it is dragged over the preview: a photo or video fills a montage's drop zone; otherwise a new
/// clip is offered in place of the one under the playhead, or is previewed.
class PreviewDrops {
public:
    PreviewDrops(const UI::View& picture, TransformWidget& overlay);

    void dragClip(const ClipHandle& clip, const UI::Gesture& gesture, bool showsAsset);

    /// While true, the overlay shows the drop zone under the finger and nothing else.
    bool isOverMontage() const { return _isOverMontage; }

private:
    void setOverMontage(bool isOver);
    void hover(const ClipHandle& montage, QPointF location);
    void fillZone(const ClipHandle& montage, const ClipHandle& clip) const;
    static void replaceOrPreview(const ClipHandle& clip, const UI::Gesture& gesture, bool showsAsset);

    const UI::View& _picture;
    TransformWidget& _overlay;
    bool _isOverMontage = false;
    long _dropId = LiveScene::kNoObject;
};
