#pragma once

#include "app/preview/LiveScene.h"
#include "platform/ui/TextField.h"

/// Lets the user retype a title where it stands: a text field takes the place of its first text layer. From the tap
/// to the end is one undo step.
class InlineTextEditor : public QObject {
    Q_OBJECT

public:
    /// The field goes into `pane`, over `picture`, one of its subviews.
    InlineTextEditor(UI::View& pane, const UI::View& picture);

    /// The clip being edited, or empty.
    const ClipHandle& clip() const { return _textEditingClip; }

    /// Starts on the selected title, if it is under the playhead and has a text.
    void begin();
    void dismissTextEditing(bool resign);

signals:
    void editingChanged();

private:
    struct Lettering {
        std::weak_ptr<TimelineModel::IClip> clip;
        long fontId = 0;
        long lookId = 0;
    };

    void makeField(const LiveScene& scene, long layerID);
    void placeField(const QString& text);
    bool shouldChangeText(const QString& proposed);
    void storeText(const LiveScene& scene, const ClipHandle& clip, const std::string& text);

    UI::View& _pane;
    const UI::View& _picture;
    ClipHandle _textEditingClip;
    std::shared_ptr<UI::TextField> _textEditField;
    QPointF _layerPosition; ///< In the scene's units.
    Lettering _emptied;     ///< Of the title that was emptied last, which has no letters to take them from.
};
