#include "img/engine/Behavior.h"

#include "base/Assert.h"
#include "img/engine/AffectedListBuilder.h"
#include "img/engine/GraphFactory.h"
#include "img/engine/ResDebug.h"
#include "img/engine/ValueUtilities.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace IMGEngine {
namespace {

constexpr double kProgressTolerance = 0.00001;
constexpr char kNoDivisionRange[] = "enumstring,None=None";

/// Spreads the windows of a number of entries evenly over a behaviour's progress.
class Stagger {
public:
    Stagger(double entryCount, double multiTiming)
    {
        const double share = 1 / entryCount;
        _window = multiTiming <= 1 ? 1 - (entryCount - 1) * share * multiTiming : share / multiTiming;
        _window = std::min(_window, 1.0);
        _step = entryCount < 2 ? 0 : (1 - _window) / (entryCount - 1);
    }

    double ProgressOf(double entry, double progress) const
    {
        return std::clamp((progress - entry * _step) / _window, 0.0, 1.0);
    }

private:
    double _window;
    double _step;
};

} // namespace

void Behavior::InitializeType(MyType& type)
{
    constexpr auto modes = "enumstring,Attached=affAttached,Siblings=affSiblings,Children=affChildren,"
                           "Descendents=affDescendents,All=affAll";
    constexpr auto transform = "PositionX;PositionY;PositionZ;RotationX;RotationY;RotationZ;ScaleX;ScaleY;ScaleZ";
    constexpr auto orders = "enumstring,First-To-Last=ordFirstToLast,Last-To-First=ordLastToFirst,"
                            "Center-Out=ordCenterOut,Outer-In=ordOuterIn,Random=ordRandom";
    type.AddParameterTypes({
        {"Affects", Affects, "affAttached", modes, "Behavior-Affects", usageNoModify},
        {"AffectsDivision", AffectsDivision, "None", kNoDivisionRange, "Behavior-Affects", usageNoModify},
        {"AffectsNames", AffectsNames, "", "string", "Behavior-Affects", usageNoModify},
        {"AffectsItems", AffectsItems, "", "string", "Behavior-Affects", usageNoModify},
        {"ModifyParameters", ModifyParameters, transform, "attachedparameters", "Behavior-Affects",
         usageInternal | usageConstant},
        {"Order", Order, ordFirstToLast, orders, "Behavior-Order", usageNoModify},
        {"Reverse", Reverse, false, "checkbox", "Behavior-Timing"},
        {"MultiTiming", MultiTiming, 0.0, "slider,0,10,0.001", "Behavior-Timing"},
        {"HoldAtEnd", HoldAtEnd, true, "checkbox", "Behavior-Timing"},
        {"CurrentPercent", CurrentPercent, 0.0, "slider,0,1,0.001", "Behavior-Timing",
         usageInternal | usageNoSerialize | usageNoStateSerialize},
        {"CanAffect", CanAffect, "Attached,Siblings,All", "", "", usageInternal},
        {"AffectedDataSize", AffectedDataSize, 0, "", "", usageInternal},
        {"NoObjectIfItems", NoObjectIfItems, true, "", "", usageInternal},
    });
}

void Behavior::DriveNamedParameters(ObjectType& type, Usage usageOfNames)
{
    ParameterType* names = type.GetParameterTypeForUpdate(ModifyParameters);
    names->SetDefaultValue("");
    names->SetUsage(usageOfNames);
    type.AllowParentConnection({Object::ClassName, ctObjectToBehavior});
}

bool Behavior::Initialize(bool /*create*/)
{
    Parms()[ModifyParameters].AddObserver(GetThisPtr());
    _naturalPosition = GetGraphFactory()->GetRenderNaturalPosition();
    return true;
}

/// Calls `visit` with the position, the object and the parameters of each entry that still exists.
template <class Visit>
void Behavior::ForEachAffected(const Visit& visit)
{
    const auto entries = _affected;
    AffectedData* const outerEntry = _currentEntry;
    for (size_t position = 0; position < entries->size(); ++position) {
        _currentEntry = &(*entries)[position];
        const ObjectPtr object = _currentEntry->affectedObject.lock();
        const std::shared_ptr<ParameterList> item = _currentEntry->itemParms.lock();
        if (object && item && !object->IsDestroyed())
            visit(position, *object, *item);
    }
    _currentEntry = outerEntry;
}

bool Behavior::PreProcess()
{
    if (_naturalPosition && !_passPending)
        return true;
    _passPending = false;
    IMG_TRACE(moduleEngine, topicProcessing, "Behavior(%p)::Prepare()\n", static_cast<void*>(this));

    if (IsAffectedListStale())
        BuildAffectedList();

    bool changed = Parms().HaveCalcValuesChanged();
    const double progress = ProgressAt(GetGraphFactory()->GetCurrentTime());
    if (std::abs(progress - GetCurrentPercent()) >= kProgressTolerance) {
        Parms()[CurrentPercent].SetValue(progress);
        changed = true;
    }

    if (!changed && progress == kNotActing) {
        IMG_TRACE(moduleEngine, topicProcessing, "Behavior(%p)::Prepare() - Finished (nothing affected)\n",
                  static_cast<void*>(this));
        return true;
    }

    if (_modifyParameters.empty() || Parms()[ModifyParameters].IsCalcValueChanged())
        UpdateModifyParameters();
    ResetAffected();
    IMG_TRACE(moduleEngine, topicProcessing, "Behavior(%p)::Prepare() - Finished\n", static_cast<void*>(this));
    return true;
}

bool Behavior::Process()
{
    Object::Process();
    const double progress = GetCurrentPercent();
    if (_naturalPosition || progress == kNotActing || _affected->empty())
        return true;

    IMG_TRACE(moduleEngine, topicProcessing, "Behavior(%p)::Process()\n", static_cast<void*>(this));
    const Stagger stagger(static_cast<double>(_affected->size()), Setting(MultiTiming).AsDouble());
    ForEachAffected([&](size_t position, Object& object, ParameterList& item) {
        _multiRangePercent = stagger.ProgressOf(static_cast<double>(position), progress);
        IMG_TRACE(moduleEngine, topicProcessing,
                  "Behavior(%p)::Process() - Calculating %ld of %ld (multiPercent=%f, multiTime=%f\n",
                  static_cast<void*>(this), _currentEntry->entryIndex, _currentEntry->entryCount, _multiRangePercent,
                  GetMultiRangeTime());
        CalculateAffected(item);
        // A segment's parameters have no owner to flag.
        if (!IsObject() && item.HaveCalcValuesChanged())
            object.SetHaveCalcValuesChanged(true);
    });
    IMG_TRACE(moduleEngine, topicProcessing, "Behavior(%p)::Process() - Finished\n", static_cast<void*>(this));
    return true;
}

bool Behavior::ObserverUpdate(EventType event, const ObjectPtr& sender, const ObjectPtr& source,
                              const std::string& parmName)
{
    Object::ObserverUpdate(event, sender, source, parmName);
    const bool aboutSelf = sender.get() == this;

    switch (event) {
    case etObjectDestroyed:
        if (aboutSelf)
            ResetAffected();
        else
            CalcAffectsDivisions();
        break;
    case etParentConnected:
        if (aboutSelf) {
            AddObserver(source);
            CalcAffectsDivisions();
        }
        break;
    case etValueChanged:
        if (parmName == "ModifyParameters")
            UpdateModifyParameters();
        else if (parmName == "SegmentsChanged" && source->Parms()[parmName].GetValue().AsBool())
            ReleaseSegments();
        break;
    case etCalcValueChanged:
        SetHaveCalcValuesChanged(true);
        break;
    case etRenderNaturalPositionChanged:
        FollowNaturalPosition();
        break;
    default:
        break;
    }
    return true;
}

std::string Behavior::GetModifyParameter(long index) const
{
    KIV_ASSERT(index >= 0 && index < GetModifyParametersCount());
    return _modifyParameters[index];
}

double Behavior::GetCurrentPercent() const
{
    return Setting(CurrentPercent).AsDouble();
}

bool Behavior::FlagAffected(ParameterList& item)
{
    for (Parameter* parameter : GetModifiedParameters(item))
        parameter->ResetCalcValue();
    return true;
}

bool Behavior::CalculateAffected(ParameterList& /*item*/)
{
    KIV_ASSERT(false);
    return false;
}

std::vector<Parameter*> Behavior::GetModifiedParameters(ParameterList& item) const
{
    std::vector<Parameter*> parameters;
    parameters.reserve(_modifyParameters.size());
    for (const std::string& name : _modifyParameters) {
        if (const long index = item.GetIndex(name, true); index >= 0)
            parameters.push_back(&item[index]);
    }
    return parameters;
}

double Behavior::GetMultiRangeTime() const
{
    return GetObjectTime().GetStart() + GetObjectTime().GetDuration() * _multiRangePercent;
}

std::vector<unsigned char>& Behavior::GetCurrentItemData()
{
    // Sized on first use: the size comes from a document, and most behaviours never ask.
    _currentEntry->itemData.resize(std::max(Setting(AffectedDataSize).AsLong(), 0L));
    return _currentEntry->itemData;
}

bool Behavior::IsAffectedListStale() const
{
    const auto hasChanged = [this](long index) { return Parms()[index].IsCalcValueChanged(); };
    // Segments that are replaced twice within one frame are announced only once.
    const auto isGone = [](const AffectedData& entry) { return entry.itemParms.expired(); };

    return _rebuildRequested || GetGraphFactory()->HaveResourceValuesChanged()
           || std::ranges::any_of(std::array{Affects, AffectsDivision, AffectsNames, AffectsItems, Order}, hasChanged)
           || std::ranges::any_of(*_affected, isGone);
}

void Behavior::BuildAffectedList()
{
    _affected = std::make_shared<std::vector<AffectedData>>(AffectedListBuilder(*this).Build());
    _rebuildRequested = false;
    IMG_TRACE(moduleEngine, topicProcessing, " - totalAffected=%zu\n", _affected->size());
}

void Behavior::ResetAffected()
{
    ForEachAffected([this](size_t, Object& object, ParameterList& item) {
        try {
            FlagAffected(item);
        } catch (const std::exception&) {
            IMG_TRACE(moduleEngine, topicProcessing, "Exception while resetting affected values on ResourceEnd\n");
        }
        object.SetHaveCalcValuesChanged(true);
    });
}

double Behavior::ProgressAt(double time) const
{
    const ObjectTime& span = GetObjectTime();
    if (time < span.GetStart() || (time > span.GetEnd() && !Setting(HoldAtEnd).AsBool()))
        return kNotActing;

    const double progress = span.GetCurrentPercent(time);
    return Setting(Reverse).AsBool() ? 1 - progress : progress;
}

void Behavior::UpdateModifyParameters()
{
    _modifyParameters = ValueUtilities::SplitList(Setting(ModifyParameters).AsString());
}

void Behavior::CalcAffectsDivisions()
{
    if (const ObjectPtr parent = GetFirstParent(ctObjectToBehavior)) {
        std::string range = kNoDivisionRange;
        for (const std::string& name : ValueUtilities::SplitList(parent->Parms()[Divisions].GetCalcValue().AsString()))
            range += "," + name + "=" + name;
        Parms()[AffectsDivision].SetRange(range);
    }
    _rebuildRequested = true;
}

void Behavior::ReleaseSegments()
{
    ResetAffected();
    _affected = std::make_shared<std::vector<AffectedData>>();
    _rebuildRequested = true;
}

void Behavior::FollowNaturalPosition()
{
    const bool natural = GetGraphFactory()->GetRenderNaturalPosition();
    if (std::exchange(_naturalPosition, natural) == natural)
        return;
    SetHaveCalcValuesChanged(true);
    _passPending = true;
}

} // namespace IMGEngine
