#pragma once

#include "app/attributes/Colors.h"
#include "app/preview/LiveScene.h"

#include <QString>

#include <optional>

/// The first text layer of a clip's scene, as the preview draws it. Edits show at once, but reach the clip only with
/// `writeBack`. The player may load the scene anew at any time, so look it up for each edit and do not keep it.
class LiveTitle {
public:
    /// Waits for the scene to load. None when the preview is not on the clip, or the scene has no text.
    static std::optional<LiveTitle> find(const ClipHandle& clip);

    QString text() const;
    QString fontName() const;
    double fontSize() const;
    /// `fallback` when the letters have no face.
    QColor faceColor(const QColor& fallback) const;

    void setText(const QString& text);
    void setFontName(const QString& name);
    void setFontSize(double points);
    /// Also makes the face opaque.
    void setFaceColor(RGBColor color);

    /// Stores the scene in the clip, which loses its rendered movie.
    void writeBack() const;

private:
    LiveTitle(ClipHandle clip, const LiveScene& scene);
    void redrawGlyphs();

    ClipHandle _clip;
    LiveScene _scene;
    long _textLayerID;
    std::shared_ptr<IMGAdapter::IIMGTextLayer> _textLayer;
};
