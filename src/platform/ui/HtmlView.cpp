#include "platform/ui/HtmlView.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/TapGesture.h"
#include "platform/ui/Theme.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>

namespace UI {

namespace {

constexpr double kPageMargin = 20;

QTextBlock blockWithAnchor(const QTextDocument& document, const QString& name)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange& range : block.textFormats()) {
            if (range.format.anchorNames().contains(name))
                return block;
        }
    }
    return {};
}

} // namespace

HtmlView::HtmlView(const QRectF& frame)
    : ScrollView(frame)
    , _document(std::make_unique<QTextDocument>())
{
    _document->setDefaultFont(systemFont(15));
    _document->setDefaultStyleSheet(QString("a { color: %1; }").arg(Theme::kAccent.name()));
    _document->setUseDesignMetrics(true);
    addGesture<TapGesture>(this, [this](const TapGesture& tap) { followLinkAt(tap.locationIn(this)); });
}

HtmlView::~HtmlView() = default;

void HtmlView::loadFile(const QString& path)
{
    _path = path;
    reload();
    setContentOffset({});
}

void HtmlView::reload()
{
    QFile file(_path);
    _document->setBaseUrl(QUrl::fromLocalFile(_path));
    _document->setHtml(!_path.isEmpty() && file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                                                          : QString());
    _document->setDocumentMargin(kPageMargin);
    setNeedsLayout();
    setNeedsDisplay();
}

QString HtmlView::displayedText() const
{
    return _document->toPlainText();
}

void HtmlView::layoutSubviews()
{
    _document->setTextWidth(width());
    setContentSize({width(), _document->size().height()});
}

void HtmlView::draw(QPainter& painter, const QRectF& dirty)
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = dirty;
    context.palette.setColor(QPalette::Text, Theme::kText);
    _document->documentLayout()->draw(&painter, context);
}

void HtmlView::followLinkAt(QPointF point)
{
    const QString link = _document->documentLayout()->anchorAt(point);
    if (!link.startsWith('#'))
        return;
    if (const QTextBlock block = blockWithAnchor(*_document, link.mid(1)); block.isValid())
        setContentOffset(limited({0, _document->documentLayout()->blockBoundingRect(block).top() - kPageMargin}), true);
}

} // namespace UI
