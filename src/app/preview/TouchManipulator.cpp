#include "app/preview/TouchManipulator.h"

#include "app/preview/PanAndZoomEditor.h"
#include "model/timeline/IClip.h"
#include "platform/ui/PinchGesture.h"
#include "platform/ui/RotationGesture.h"
#include "platform/ui/View.h"

#include <numbers>

using namespace LibraryModel;

namespace {

constexpr double kFarthestPosition = 0.9;
constexpr double kSmallestScale = 0.01;
constexpr double kLargestScale = 8.0;

struct Subject {
    AssetType assetType;
    const char* usagePage;
    std::array<const char*, 3> undoNames; ///< By kind of gesture; null where it is not offered.
};

constexpr Subject kSubjects[] = {
    {atPreset, "PanAndZoom", {"InlayMoveP&Z", "InlayScaleP&Z", nullptr}},
    {atTitle, "Title", {"InlayMoveTitle", "InlayScaleTitle", "InlayTitleRotate"}},
    {atMontage, "Montage", {"InlayMovePip", "InlayScalePip", "InlayPipRotate"}},
};
constexpr std::array kUsageChannels{"move", "scale", "rotate"};

const Subject* subjectOf(const ClipHandle& clip)
{
    const auto found =
        clip ? std::ranges::find(kSubjects, clip->GetAssetType(), &Subject::assetType) : std::end(kSubjects);
    return found != std::end(kSubjects) ? found : nullptr;
}

std::shared_ptr<IMGAdapter::IIMGKeyframer> keyframerFor(const LiveScene& scene, const std::string& parmName)
{
    const auto object =
        scene->GetSceneEdit()->GetObjectByID(scene.findObject("Keyframer", "ModifyParameters", parmName));
    return object ? object->GetKeyframer() : nullptr;
}

/// Read from the stored scene, so that a montage with nothing to move keeps its rendered movie.
bool hasMoveableGeometry(const ClipHandle& montage)
{
    return montage->GetIMGXML().find("fMoveable") != std::string::npos;
}

} // namespace

TouchManipulator::TouchManipulator(const UI::View& area, const PanAndZoomEditor& panAndZoom)
    : _area(area)
    , _panAndZoom(panAndZoom)
{
}

void TouchManipulator::touchMoved(const UI::Touch& touch)
{
    if (!_running.contains(Move) && !(touch.hasMoved() && begin(Move)))
        return;

    const auto movedBy = [](double distance) {
        return [distance](double original) {
            return std::clamp(original + distance, -kFarthestPosition, kFarthestPosition);
        };
    };
    change("PositionX", movedBy(touch.travel().x() / _area.width()));
    change("PositionY", movedBy(-touch.travel().y() / _area.height()));
    apply();
}

void TouchManipulator::touchEnded()
{
    end(Move);
}

void TouchManipulator::touchCancelled()
{
    // A pinch or a rotation cancels the touch just before it begins, and then carries the same step on.
    if (_running.erase(Move))
        _handOver.StartOnce(0, [this] { end(Move); });
}

void TouchManipulator::pinch(const UI::PinchGesture& gesture)
{
    if (gesture.state() == UI::Gesture::State::Began ? !begin(Scale) : !_running.contains(Scale))
        return;

    for (const char* parmName : {"ScaleX", "ScaleY"})
        change(parmName,
               [&](double original) { return std::clamp(original * gesture.scale(), kSmallestScale, kLargestScale); });
    apply();
    if (gesture.isOver())
        end(Scale);
}

void TouchManipulator::rotate(const UI::RotationGesture& gesture)
{
    if (gesture.state() == UI::Gesture::State::Began ? !begin(Rotate) : !_running.contains(Rotate))
        return;

    change("RotationZ", [&](double original) { return original - gesture.rotation() * 180 / std::numbers::pi; });
    apply();
    if (gesture.isOver())
        end(Rotate);
}

bool TouchManipulator::begin(Kind kind)
{
    const ClipHandle clip = editableClip();
    const Subject* subject = subjectOf(clip);
    if (!subject || !subject->undoNames[kind] || globals().isPlaying() || (_step && _step->clip != clip))
        return false;

    if (!_step) {
        if (subject->assetType == atPreset ? !_panAndZoom.keyIndex()
                                           : subject->assetType == atMontage && !hasMoveableGeometry(clip))
            return false;
        globals().beginTransaction(subject->undoNames[kind]);
        LiveScene::makeLive(clip, &_area);
        _step = Step{clip, kind, _panAndZoom.keyIndex()};
    }
    _running.insert(kind);
    return true;
}

void TouchManipulator::end(Kind kind)
{
    _running.erase(kind);
    if (_running.empty())
        finish();
}

void TouchManipulator::finish()
{
    if (!_step)
        return;
    if (const auto scene = apply())
        scene->store(&_area);

    const Step step = *std::exchange(_step, std::nullopt);
    _running.clear();
    globals().commitTransaction(globals().getCurrentTime(), step.clip);
    globals().trackWithPage(subjectOf(step.clip)->usagePage, kUsageChannels[step.openedBy]);
}

void TouchManipulator::change(const std::string& parmName, const std::function<double(double)>& valueFor)
{
    if (!_step->originals.contains(parmName)) {
        const auto scene = LiveScene::of(_step->clip);
        if (!scene)
            return;
        _step->originals[parmName] = read(*scene, parmName);
    }
    _step->values[parmName] = valueFor(_step->originals[parmName]);
}

/// Writes every value of the step, since the player may have read the scene anew in between.
std::optional<LiveScene> TouchManipulator::apply() const
{
    auto scene = LiveScene::of(_step->clip);
    if (scene) {
        for (const auto& [parmName, value] : _step->values)
            write(*scene, parmName, value);
        scene->redraw();
    }
    return scene;
}

double TouchManipulator::read(const LiveScene& scene, const std::string& parmName) const
{
    if (!_step->keyIndex)
        return scene->GetParmDouble(scene.touchedObject(), parmName);
    const auto keyframer = keyframerFor(scene, parmName);
    return keyframer ? keyframer->GetKey(parmName, *_step->keyIndex).value : 0;
}

void TouchManipulator::write(const LiveScene& scene, const std::string& parmName, double value) const
{
    if (!_step->keyIndex) {
        scene->SetParmDouble(scene.touchedObject(), parmName, value);
    } else if (const auto keyframer = keyframerFor(scene, parmName)) {
        IMGAdapter::CurveKey key = keyframer->GetKey(parmName, *_step->keyIndex);
        key.value = value;
        keyframer->SetKey(parmName, key, /*resetControls=*/false);
    }
}
