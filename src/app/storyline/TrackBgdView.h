#pragma once

#include "model/timeline/ITrack.h"
#include "platform/ui/ImageView.h"

#include <QBrush>

/// The ground of the storyboard or of one timeline row. It lights up while it would take the dragged clip.
class TrackBgdView : public UI::View {
public:
    TrackBgdView(TimelineModel::TrackType trackType, bool isStoryboard);

    TimelineModel::TrackType trackType() const { return _trackType; }
    /// The name is written in the colours of the new type; the highlight keeps the blend it was made with.
    void setTrackType(TimelineModel::TrackType trackType);
    bool highlight() const { return _highlight; }
    void setHighlight(bool highlight);

    /// The storyboard's invitation to drop a first clip.
    bool dropAreaVisible() const { return _dropAreaVisible; }
    void setDropAreaVisible(bool visible);

    QString displayedText() const override { return _title; }

protected:
    void layoutSubviews() override;
    void draw(QPainter& painter, const QRectF& dirty) override;

private:
    void drawTitle(QPainter& painter) const;

    TimelineModel::TrackType _trackType;
    const QGradientStops _gradient;
    QString _title;
    bool _highlight = false;
    bool _dropAreaVisible;
    std::shared_ptr<UI::ImageView> _dropAreaView;
};
