#include "generator/Camera.h"

#include "img/adapter/IIMGInstance.h"
#include "nemo/core/IBuffer.h"
#include "nemo/core/IInstance.h"
#include "nemo/core/ISample.h"

#include <QPainter>
#include <stdexcept>

namespace Content {

namespace {

void Require(bool isDone, const char* complaint)
{
    if (!isDone)
        throw std::runtime_error(complaint);
}

TimelineModel::Time ToTime(double seconds)
{
    return TimelineModel::TimeUtilities::SecondsToTime(seconds, TimelineModel::tc30);
}

/// Shares the pixels of the buffer, which it locks.
QImage LockAsImage(Nemo::IBuffer& buffer, AV::PixelSize size)
{
    const auto [rowPitch, pixels] = buffer.Lock(false);
    return {static_cast<uchar*>(pixels), size.width, size.height, qsizetype(rowPitch), QImage::Format_ARGB32};
}

} // namespace

Camera::Camera(QSize size, const std::vector<QImage>& pictures)
    : _stage(RenderModel::TitleStage::Create(nullptr, {size.width(), size.height()}, 1))
{
    Require(_stage != nullptr, "Scenes cannot be drawn without OpenGL ES 2.");
    for (const QImage& picture : pictures) {
        Nemo::IBuffer& buffer = *_pictures.emplace_back(_stage->NewInputBuffer());
        QImage pixels = LockAsImage(buffer, _stage->Size());
        QPainter(&pixels).drawImage(0, 0, picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        buffer.Unlock(false);
    }
}

void Camera::Load(const std::string& document, double duration, size_t firstPicture)
{
    Require(_stage->Load(document, ToTime(duration)), "A scene does not load.");
    IMGAdapter::IIMGInstance& engine = *_stage->Engine();
    engine.SetParmBool(engine.GetSceneEdit()->GetObject("Plane", 0), "Visible", true);

    _inputs.clear();
    for (long input = 0; input < engine.GetProcessing()->GetInputCount(); ++input)
        _inputs[engine.GetProcessing()->GetInputSourceRefID(input)] =
            _pictures[(firstPicture + size_t(input)) % _pictures.size()];
}

void Camera::SetText(const std::string& text)
{
    const auto scene = _stage->Engine()->GetSceneEdit();
    if (const auto layer = scene->GetObjectByID(scene->GetObject("TextLayer", 0)))
        layer->GetTextLayer()->ReplaceText(text);
}

QImage Camera::Shoot(double seconds)
{
    const auto sample = _stage->Draw(++_shotCount, ToTime(seconds), _inputs);
    Require(sample && _stage->Compositor()->DoReadback(sample), "A scene cannot be drawn.");

    const auto output = sample->GetBufferOutput();
    QImage still = LockAsImage(*output, _stage->Size()).convertToFormat(QImage::Format_RGB32);
    output->Unlock(false);
    return still;
}

} // namespace Content
