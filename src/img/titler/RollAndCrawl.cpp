#include "img/titler/RollAndCrawl.h"

#include "img/text/TextLayerImpl2.h"
#include "img/titler/TextLayer.h"

#include <cmath>

using namespace IMGEngine;

namespace IMGObjectsStandard {
namespace {

/// What scrolls starts and ends this far out of view, in frames.
constexpr double kClearance = 0.1;
constexpr double kOutOfView = 1 + kClearance;

} // namespace

void RollAndCrawl::InitializeType(MyType& type)
{
    constexpr auto directions =
        "enumstring,Roll Up=dirRollUp,Roll Down=dirRollDown,Crawl Left=dirCrawlLeft,Crawl Right=dirCrawlRight";
    type.AddParameterTypes({{"Direction", Direction, "dirRollUp", directions, "RollAndCrawl", usageConstant}});
    type.AllowParentConnection({Transform::ClassName, ctObjectToBehavior});
}

RollAndCrawl::RollAndCrawl(long objectID, const ObjectTypePtr& type)
    : Behavior(objectID, type)
{
    Parms()[ModifyParameters].SetValue("ViewOffset;PositionY;PositionX");
}

bool RollAndCrawl::Initialize(bool create)
{
    Parms()[Direction].AddObserver(GetThisPtr());
    Parms()[HoldAtEnd].SetValue(true);
    return Behavior::Initialize(create);
}

bool RollAndCrawl::ObserverUpdate(EventType event, const ObjectPtr& sender, const ObjectPtr& source,
                                  const std::string& parmName)
{
    if (sender.get() == this) {
        if (event == etParentConnected) {
            _isTextLayer = source->IsKindOf(TextLayer::ClassName);
            AdjustAll();
        } else if (event == etValueChanged && parmName == "Direction") {
            AdjustAll();
        } else if (event == etParentDisconnected && _isTextLayer) {
            source->Parms()["SizeMode"].SetValue(TextLayerImpl2::tsmAuto);
        }
    }
    return Behavior::ObserverUpdate(event, sender, source, parmName);
}

void RollAndCrawl::AdjustAll()
{
    const Value& direction = Setting(Direction);
    _reverse = direction == dirRollDown || direction == dirCrawlRight;
    _horizontal = direction == dirCrawlLeft || direction == dirCrawlRight;

    if (const ObjectPtr parent = GetFirstParent(ctObjectToBehavior); parent && _isTextLayer)
        parent->Parms()["SizeMode"].SetValue(_horizontal ? TextLayerImpl2::tsmCrawl : TextLayerImpl2::tsmRoll);
    Parms()[ModifyParameters].SetValue(_isTextLayer ? "ViewOffset" : "PositionX;PositionY");
}

bool RollAndCrawl::CalculateAffected(ParameterList& item)
{
    const double progress = _reverse ? 1 - GetCurrentPercent() : GetCurrentPercent();
    if (_isTextLayer) {
        const double total = item["ViewTotal"].GetCalcValue().AsDouble();
        item["ViewOffset"].SetCalcValue(std::lerp(-kOutOfView, total + kClearance, progress));
        return true;
    }

    // Objects and segments name their position alike. Forwards is up, or to the left.
    Parameter& position = item[_horizontal ? "PositionX" : "PositionY"];
    const double travel = std::lerp(-kOutOfView, kOutOfView, progress);
    position.SetCalcValue(position.GetCalcValue().AsDouble() + (_horizontal ? -travel : travel));
    return true;
}

} // namespace IMGObjectsStandard
