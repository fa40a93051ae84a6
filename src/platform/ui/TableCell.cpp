#include "platform/ui/TableCell.h"

#include <QPainter>

namespace UI {

namespace {

constexpr double kMargin = 10;
constexpr double kImageMargin = 3;
constexpr double kDisclosureWidth = 12;

void highlightLabelsIn(const View& view, bool highlighted)
{
    for (const auto& subview : view.subviews()) {
        if (auto* label = dynamic_cast<Label*>(subview.get()))
            label->setHighlighted(highlighted);
        highlightLabelsIn(*subview, highlighted);
    }
}

} // namespace

TableCell::TableCell(QString reuseIdentifier)
    : _reuseIdentifier(std::move(reuseIdentifier))
    , _content(add<View>())
    , _imageView(_content->add<ImageView>())
    , _textLabel(_content->add<Label>())
    , _detailLabel(_content->add<Label>())
{
    _imageView->setContentMode(ContentMode::AspectFill);
    _textLabel->setFont(boldSystemFont(17));
    _detailLabel->setFont(systemFont(13));
    _detailLabel->setTextColor(Theme::kDimText);
}

void TableCell::setImage(const Image& image)
{
    _imageView->setImage(image);
    setNeedsLayout();
}

void TableCell::setAccessoryView(std::shared_ptr<View> view)
{
    if (_accessory && _accessory != view)
        _accessory->removeFromSuperview();
    _accessory = std::move(view);
    addSubview(_accessory);
    setNeedsLayout();
    setNeedsDisplay();
}

void TableCell::setShowsDisclosure(bool shows)
{
    _showsDisclosure = shows;
    setNeedsLayout();
    setNeedsDisplay();
}

void TableCell::setBackgroundImage(const Image& image)
{
    _background = image;
    setNeedsDisplay();
}

void TableCell::setSelectedBackgroundImage(const Image& image)
{
    _selectedBackground = image;
    setNeedsDisplay();
}

void TableCell::setShowsSelection(bool shows)
{
    _showsSelection = shows;
    setNeedsDisplay();
}

void TableCell::setHighlighted(bool highlighted)
{
    // Labels may have been added since the last time, so they are told even when nothing changes.
    highlightLabelsIn(*this, highlighted && _showsSelection);
    if (std::exchange(_highlighted, highlighted) != highlighted)
        setNeedsDisplay();
}

void TableCell::layoutSubviews()
{
    QRectF content = bounds();
    if (_accessory) {
        _accessory->setCenter({width() - kMargin - _accessory->width() / 2, height() / 2});
        content.setRight(_accessory->frame().left());
    } else if (_showsDisclosure) {
        content.setRight(width() - kMargin - kDisclosureWidth);
    }
    _content->setFrame(content);

    QRectF texts = Insets{0, kMargin, 0, kMargin}.shrink(content);
    if (!_imageView->image().isNull()) {
        const double side = height() - 2 * kImageMargin;
        _imageView->setFrame({kMargin, kImageMargin, side, side});
        texts.setLeft(_imageView->frame().right() + kMargin);
    }
    layoutTexts(texts);
}

void TableCell::layoutTexts(const QRectF& area)
{
    const double textHeight = textSize({}, _textLabel->font()).height();
    const double detailHeight = _detailLabel->text().isEmpty() ? 0 : textSize({}, _detailLabel->font()).height();
    const double top = std::round((area.height() - textHeight - detailHeight) / 2);
    _textLabel->setFrame({area.x(), top, area.width(), textHeight});
    _detailLabel->setFrame({area.x(), top + textHeight, area.width(), detailHeight});
}

void TableCell::draw(QPainter& painter, const QRectF&)
{
    const bool showsHighlight = _highlighted && _showsSelection;
    _background.draw(painter, bounds());
    painter.fillRect(QRectF(0, height() - 1, width(), 1), _separatorColor);
    if (showsHighlight && _selectedBackground.isNull())
        painter.fillRect(bounds(), Theme::gray(255, 24));
    else if (showsHighlight)
        _selectedBackground.draw(painter, bounds());

    if (_showsDisclosure && !_accessory) {
        const QPointF tip(width() - kMargin - 2, height() / 2);
        const QColor color = showsHighlight ? Theme::kAccent : Theme::kDimText;
        painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF{tip + QPointF(-5, -5), tip, tip + QPointF(-5, 5)});
    }
}

} // namespace UI
