#include "app/attributes/LiveTitle.h"

#include "model/timeline/IClip.h"
#include "render/IPlayer.h"

std::optional<LiveTitle> LiveTitle::find(const ClipHandle& clip)
{
    // The preview passes the time on only once its composition is built; until then the scene may be another clip's.
    const auto player = globals().getRMPlayer();
    if (globals().editor()->isPreviewingTimeline())
        player->SetCurrentTime(globals().getCurrentTime());
    player->WaitForSceneLoad();

    const auto scene = LiveScene::of(clip);
    if (!scene)
        return std::nullopt;

    LiveTitle title(clip, *scene);
    return title._textLayer ? std::optional(title) : std::nullopt;
}

LiveTitle::LiveTitle(ClipHandle clip, const LiveScene& scene)
    : _clip(std::move(clip))
    , _scene(scene)
    , _textLayerID(scene.firstObject("TextLayer"))
{
    if (const auto object = _scene->GetSceneEdit()->GetObjectByID(_textLayerID))
        _textLayer = object->GetTextLayer();
}

QString LiveTitle::text() const
{
    return QString::fromStdString(_textLayer->GetText());
}

QString LiveTitle::fontName() const
{
    return QString::fromStdString(_scene->GetParmString(_textLayer->GetFontID(0), "FontFamily"));
}

double LiveTitle::fontSize() const
{
    return _scene->GetParmDouble(_textLayer->GetFontID(0), "PointsHeight");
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
    _scene.redraw();
}

void LiveTitle::setFontName(const QString& name)
{
    _scene->SetParmString(_textLayer->GetFontID(0), "FontFamily", name.toStdString());
    redrawGlyphs();
}

void LiveTitle::setFontSize(double points)
{
    _scene->SetParmDouble(_textLayer->GetFontID(0), "PointsHeight", points);
    redrawGlyphs();
}

void LiveTitle::setFaceColor(RGBColor color)
{
    _textLayer->SetFaceColor(color.red, color.green, color.blue, 1.0);
    redrawGlyphs();
}

void LiveTitle::redrawGlyphs()
{
    _scene->SetParmBool(_textLayerID, "DetailChanged", true);
    _scene.redraw();
}

void LiveTitle::writeBack() const
{
    _clip->SetIMGXML(_scene->GetSceneEdit()->WriteSceneToString({}), true, false);
}
