#include "img/adapter/IMGKeyframer.h"

#include "img/engine/GraphFactory.h"
#include "img/engine/ITimeCurve.h"

using IMGEngine::ITimeCurve;

namespace IMGAdapter {
namespace {

/// Half of the way to the neighbouring key.
constexpr double kLevelHandleLength = 0.5;

bool HasKey(const ITimeCurve& curves, const std::string& parmName, long index)
{
    return index >= 0 && index < curves.GetKeyCount(parmName);
}

CurveKey WithLevelHandles(CurveKey key)
{
    key.ckcInX = key.ckcOutX = kLevelHandleLength;
    key.ckcInY = key.ckcOutY = 0;
    return key;
}

} // namespace

CurveKey IMGKeyframer::GetKey(const std::string& parmName, long index)
{
    return AskAs<ITimeCurve>(CurveKey(), [&](const ITimeCurve& curves) {
        if (!HasKey(curves, parmName, index))
            return CurveKey();

        CurveKey key{.index = index};
        curves.GetKey(parmName, index, key.keyType, key.time, key.value, key.ckcInX, key.ckcInY, key.ckcOutX,
                      key.ckcOutY, key.continuous);
        return key;
    });
}

void IMGKeyframer::SetKey(const std::string& parmName, const CurveKey& key, bool resetControls)
{
    const CurveKey newKey = resetControls ? WithLevelHandles(key) : key;
    Ask(false, [&](IMGEngine::Object& object) {
        auto* curves = object.FindInterface<ITimeCurve>();
        if (!curves || !HasKey(*curves, parmName, key.index))
            return false;

        object.GetGraphFactory()->SetNeedCalculateBounds();
        return curves->SetKey(parmName, key.index, newKey.keyType, newKey.time, newKey.value, newKey.ckcInX,
                              newKey.ckcInY, newKey.ckcOutX, newKey.ckcOutY, newKey.continuous);
    });
}

} // namespace IMGAdapter
