#pragma once

#include "model/library/AssetType.h"
#include "platform/ui/View.h"

#include <QLineF>

/// The translucent band that joins the selected clip's segment to its bar.
class StorylineSearchlightView : public UI::View {
public:
    StorylineSearchlightView();

    /// The band's upper and lower edge, each from left to right, and the kind of clip that chooses the colour.
    void update(const QLineF& top, const QLineF& bottom, LibraryModel::AssetType assetType);
    /// One edge alone. The caller asks for the redraw.
    void updateWithTopLeft(QPointF topLeft, QPointF topRight) { _top = {topLeft, topRight}; }
    void updateWithBottomLeft(QPointF bottomLeft, QPointF bottomRight) { _bottom = {bottomLeft, bottomRight}; }
    QLineF top() const { return _top; }
    QLineF bottom() const { return _bottom; }

    /// The height at which the band steps sideways.
    void setAnchor(double anchor) { _anchor = anchor; }

protected:
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    QLineF _top;
    QLineF _bottom;
    double _anchor = 0;
    LibraryModel::AssetType _assetType = LibraryModel::atUnknown;
};
