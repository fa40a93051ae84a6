#pragma once

#include "platform/ui/ScrollView.h"

class QTextDocument;

namespace UI {

/// Shows a local HTML page, in the subset of Qt's rich text, light on dark unless the page says otherwise. Links to
/// anchors of the page are followed; others are not.
class HtmlView : public ScrollView {
public:
    explicit HtmlView(const QRectF& frame = {});
    ~HtmlView() override;

    /// A file that cannot be read gives an empty page.
    void loadFile(const QString& path);
    void reload();

    QString displayedText() const override;

protected:
    void layoutSubviews() override;
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    void followLinkAt(QPointF point);

    QString _path;
    std::unique_ptr<QTextDocument> _document;
};

} // namespace UI
