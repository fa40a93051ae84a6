#pragma once

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace UI {

/// One row of a table: an image, a text with a detail under it, and an accessory, each only if it is given. Any other
/// views go into `contentView()`.
class TableCell : public View {
public:
    explicit TableCell(QString reuseIdentifier = {});

    const QString& reuseIdentifier() const { return _reuseIdentifier; }

    /// Fills the cell but for the accessory.
    View& contentView() const { return *_content; }
    Label& textLabel() const { return *_textLabel; }
    Label& detailLabel() const { return *_detailLabel; }
    void setImage(const Image& image);

    /// At the right edge, at its own size; null for none. It takes the place of the disclosure arrow.
    View* accessoryView() const { return _accessory.get(); }
    void setAccessoryView(std::shared_ptr<View> view);
    void setShowsDisclosure(bool shows);

    /// Stretched behind the content. Without a selected one, selection is a lighter ground.
    void setBackgroundImage(const Image& image);
    void setSelectedBackgroundImage(const Image& image);
    void setShowsSelection(bool shows);

    /// Pressed or selected. The table sets it.
    bool isHighlighted() const { return _highlighted; }
    void setHighlighted(bool highlighted);

protected:
    /// An override calls this first.
    void layoutSubviews() override;
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    friend class TableView;

    void layoutTexts(const QRectF& area);

    QString _reuseIdentifier;
    std::shared_ptr<View> _content;
    std::shared_ptr<ImageView> _imageView;
    std::shared_ptr<Label> _textLabel;
    std::shared_ptr<Label> _detailLabel;
    std::shared_ptr<View> _accessory;
    Image _background;
    Image _selectedBackground;
    QColor _separatorColor = Qt::transparent;
    bool _showsDisclosure = false;
    bool _showsSelection = true;
    bool _highlighted = false;
};

} // namespace UI
