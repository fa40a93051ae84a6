#include "app/attributes/LiveTitle.h"

#include "app/globals/KivGlobals.h"
#include "img/adapter/IIMGInstance.h"
#include "model/timeline/ITimeline.h"
#include "render/IPlayer.h"

std::optional<LiveTitle> LiveTitle::find(const ClipHandle& clip)
{
    const auto player = globals().getRMPlayer();
    const TrackHandle track = globals().getTimeline()->GetTrackForClip(clip);
    const auto time = globals().getCurrentTime();
    if (!track || track->GetClipAtTime(time) != clip || !globals().editor()->isPreviewingTimeline())
        return std::nullopt;

    // The preview passes the time on only once its composition is built; until then the scene may be another clip's.
    player->SetCurrentTime(time);
    LiveTitle title;
    title._clip = clip;
    title._instance = player->GetIMGInstance();
    if (!title._instance || !player->IsCurrentTimeIMG() || !player->IsSceneLoaded())
        return std::nullopt;

    const auto scene = title._instance->GetSceneEdit();
    title._textLayerID = scene->GetObject("TextLayer", 0);
    if (const auto object = scene->GetObjectByID(title._textLayerID))
        title._textLayer = object->GetTextLayer();
    return title._textLayer ? std::optional(title) : std::nullopt;
}

QString LiveTitle::text() const
{
    return QString::fromStdString(_textLayer->GetText());
}

QString LiveTitle::fontName() const
{
    return QString::fromStdString(_instance->GetParmString(_textLayer->GetFontID(0), "FontFamily"));
}

double LiveTitle::fontSize() const
{
    return _instance->GetParmDouble(_textLayer->GetFontID(0), "PointsHeight");
}

QColor LiveTitle::faceColor(const QColor& fallback) const
{
    double red = fallback.redF(), green = fallback.greenF(), blue = fallback.blueF(), alpha = fallback.alphaF();
    _textLayer->GetFaceColor(red, green, blue, alpha);
    const auto channel = [](double value) { return std::clamp(float(value), 0.0f, 1.0f); };
    return QColor::fromRgbF(channel(red), channel(green), channel(blue), channel(alpha));
}

void LiveTitle::setText(const QString& text)
{
    if (_textLayer->GetLetterCount() != 0)
        _textLayer->ReplaceText(text.toStdString());
    else
        _textLayer->InsertString(text.toStdString(), false, _textLayer->GetFontID(0), _textLayer->GetLookID(0), 0, 0);
    globals().getRMPlayer()->RenderSample();
}

void LiveTitle::setFontName(const QString& name)
{
    _instance->SetParmString(_textLayer->GetFontID(0), "FontFamily", name.toStdString());
    redrawGlyphs();
}

void LiveTitle::setFontSize(double points)
{
    _instance->SetParmDouble(_textLayer->GetFontID(0), "PointsHeight", points);
    redrawGlyphs();
}

void LiveTitle::setFaceColor(RGBColor color)
{
    _textLayer->SetFaceColor(color.red, color.green, color.blue, 1.0);
    redrawGlyphs();
}

void LiveTitle::redrawGlyphs()
{
    _instance->SetParmBool(_textLayerID, "DetailChanged", true);
    globals().getRMPlayer()->RenderSample();
}

void LiveTitle::writeBack() const
{
    _clip->SetIMGXML(_instance->GetSceneEdit()->WriteSceneToString({}), true, false);
}
