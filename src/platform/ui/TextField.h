#pragma once

#include "platform/ui/Image.h"
#include "platform/ui/WidgetView.h"

class QLineEdit;

namespace UI {

/// One line of text to edit. Editing lasts while the field is the first responder: neither a click elsewhere nor a
/// change of window ends it. A field that leaves the window stops editing without a signal.
class TextField : public WidgetView {
    Q_OBJECT

public:
    explicit TextField(const QRectF& frame = {});
    ~TextField() override;

    QString text() const;
    void setText(const QString& text);
    void setPlaceholder(const QString& text);
    void selectAll();

    QFont font() const;
    void setFont(const QFont& font);
    void setTextColor(const QColor& color);
    void setAlignment(Qt::Alignment horizontal);
    void setBackgroundImage(const Image& image);

    /// Around the text. The right one is widened to leave room for the clear button.
    void setTextInsets(const Insets& insets);
    void setShowsClearButton(bool shows);

    /// Asked with the text that an edit by the user would give; false refuses the edit.
    void setChangeFilter(std::function<bool(const QString& proposed)> accepts) { _acceptsChange = std::move(accepts); }

    void touchesBegan(const Touch& touch) override;
    bool scrollByWheel(QPointF) override { return false; }
    QString displayedText() const override { return text(); }

signals:
    void editingBegan();

    /// By the user; not for `setText`.
    void textChanged(const QString& text);

    /// Return does nothing else: to end editing, call `resignFirstResponder()`.
    void returnPressed();
    void editingEnded();

protected:
    QRectF widgetRect() const override;
    void draw(QPainter& painter, const QRectF& dirty) override;
    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    QLineEdit& editor() const;
    QRectF clearButtonRect() const;
    bool isClearButtonShown() const;
    bool acceptsChange(const QString& proposed) const;
    void didEdit(const QString& text);

    Image _background;
    Insets _insets;
    bool _showsClearButton = false;
    QString _acceptedText;
    std::function<bool(const QString&)> _acceptsChange;
};

} // namespace UI
