#include "app/preview/InlineTextEditor.h"

#include "model/timeline/IClip.h"
#include "platform/ui/Fonts.h"

#include <numbers>

namespace {

constexpr double kFieldPadding = 44;
constexpr double kFontScale = 0.63;
constexpr double kDarkening = 0.85;

/// Stands for a line feed in the field, which has only one line.
constexpr QChar kLineFeedMark(0x21B5);

std::shared_ptr<IMGAdapter::IIMGTextLayer> textLayerOf(const LiveScene& scene, long layerID)
{
    const auto object = scene->GetSceneEdit()->GetObjectByID(layerID);
    return object ? object->GetTextLayer() : nullptr;
}

QColor fieldColor(IMGAdapter::IIMGTextLayer& layer)
{
    double red = 1, green = 1, blue = 1, alpha = 1;
    layer.GetFaceColor(red, green, blue, alpha);
    const auto channel = [](double value) { return float(std::clamp(value, 0.0, 1.0)); };
    return QColor::fromRgbF(channel(red * kDarkening), channel(green * kDarkening), channel(blue * kDarkening),
                            channel(alpha));
}

} // namespace

InlineTextEditor::InlineTextEditor(UI::View& pane, const UI::View& picture)
    : _pane(pane)
    , _picture(picture)
{
}

void InlineTextEditor::begin()
{
    const ClipHandle clip = editableClip();
    if (!clip || clip->GetAssetType() != LibraryModel::atTitle)
        return;

    globals().beginTransaction("InlayTextEdit");
    const auto scene = LiveScene::makeLive(clip, this);
    const long layerID = scene ? scene->touchedObject() : LiveScene::kNoObject;
    if (layerID == LiveScene::kNoObject)
        return globals().commitTransaction();

    makeField(*scene, layerID);
    (*scene)->SetParmBool(layerID, "Visible", false);
    scene->redraw();
    _textEditingClip = clip;
    emit editingChanged();
    globals().trackWithPage("Title", "EditInline");
}

void InlineTextEditor::makeField(const LiveScene& scene, long layerID)
{
    const auto layer = textLayerOf(scene, layerID);
    const long fontID = layer->GetFontID(0);
    const double size =
        scene->GetParmDouble(fontID, "PointsHeight") * kFontScale * scene->GetParmDouble(layerID, "ScaleY");
    _layerPosition = {scene->GetParmDouble(layerID, "PositionX"), scene->GetParmDouble(layerID, "PositionY")};

    _textEditField = _pane.add<UI::TextField>();
    UI::TextField& field = *_textEditField;
    field.setObjectName("titleField");
    // However small or large the title is drawn, the field stays readable and within the picture.
    field.setFont(UI::font(QString::fromStdString(scene->GetParmString(fontID, "FontFamily")),
                           std::max(12.0, std::min(size, _picture.height() / 2))));
    field.setText(QString::fromStdString(layer->GetText()).replace('\n', kLineFeedMark));
    field.setTextColor(fieldColor(*layer));
    field.setAlignment(Qt::AlignHCenter);
    field.setBorder(Qt::white, 2);
    field.setShowsClearButton(true);
    field.setRotation(-scene->GetParmDouble(layerID, "RotationZ") * std::numbers::pi / 180);
    placeField(field.text());

    field.setChangeFilter([this](const QString& proposed) { return shouldChangeText(proposed); });
    connect(&field, &UI::TextField::returnPressed, this, [this] { dismissTextEditing(true); });
    connect(&field, &UI::TextField::editingEnded, this, [this] { dismissTextEditing(false); });
    field.becomeFirstResponder();
}

void InlineTextEditor::placeField(const QString& text)
{
    const QRectF area = _picture.frame();
    const QSizeF size = UI::textSize(text.isEmpty() ? "M" : text, _textEditField->font());
    const QPointF center =
        area.topLeft() + QPointF((_layerPosition.x() + 0.5) * area.width(), (0.5 - _layerPosition.y()) * area.height());

    QRectF frame = UI::centeredRect(size, center).adjusted(0, 0, kFieldPadding, 0);
    if (!area.contains(frame))
        frame.moveCenter(area.center());
    _textEditField->setFrame(frame);
}

bool InlineTextEditor::shouldChangeText(const QString& proposed)
{
    if (!_textEditField)
        return false;
    const double widthBefore = _textEditField->boundingFrame().width();
    const QRectF frameBefore = _textEditField->frame();
    placeField(proposed);
    if (_textEditField->boundingFrame().width() <= std::max(_picture.width(), widthBefore))
        return true;
    _textEditField->setFrame(frameBefore);
    return false;
}

void InlineTextEditor::dismissTextEditing(bool resign)
{
    // Giving up the keyboard leads here again, and then finds nothing to do.
    const ClipHandle clip = std::exchange(_textEditingClip, nullptr);
    if (!clip)
        return;

    const auto field = std::exchange(_textEditField, nullptr);
    globals().beginTransaction("InlayTextEdit");
    if (const auto scene = LiveScene::of(clip))
        storeText(*scene, clip, field->text().replace(kLineFeedMark, '\n').toStdString());
    globals().commitTransaction(globals().getCurrentTime(), clip);
    globals().trackWithPage("Title", "EditTextFinished");

    if (resign)
        field->resignFirstResponder();
    field->removeFromSuperview();
    emit editingChanged();
}

void InlineTextEditor::storeText(const LiveScene& scene, const ClipHandle& clip, const std::string& text)
{
    const long layerID = scene.touchedObject();
    const auto layer = textLayerOf(scene, layerID);
    if (!layer)
        return;

    scene->SetParmBool(layerID, "Visible", true);
    const Lettering own{clip, layer->GetFontID(0), layer->GetLookID(0)};
    if (!layer->GetText().empty()) {
        if (text.empty())
            _emptied = own;
        layer->ReplaceText(text);
    } else {
        const Lettering& lettering = _emptied.clip.lock() == clip ? _emptied : own;
        layer->InsertString(text, false, lettering.fontId, lettering.lookId, 0, 0);
    }
    scene.store(this);
    scene.redraw();
}
