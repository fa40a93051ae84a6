#include "img/engine/Object.h"

#include "base/Assert.h"
#include "img/engine/GraphFactory.h"

namespace IMGEngine {
namespace {

constexpr char kFlagsRange[] =
    "bits,Background Object=fBackground,Motion Proxy Object=fMotionProxy,Enter Motion=fMotionEnter,"
    "Exit Motion=fMotionExit,Emphasis Motion=fMotionEmphasis,Proxy Object=fProxy,DVDButton Group=fDVDButtonGroup,"
    "DVDButton Member=fDVDButtonMember,DVDButton Highlight=fDVDButtonHighlight,DVDButton Label=fDVDButtonLabel,"
    "DVDButton Medi=fDVDButtonMedia,Moveable=fMoveable";
constexpr char kSelectModeRange[] =
    "bits,None=smNone,Hover=smOver,Drop=smDrop,Transform=smTransform,Handle=smHandle,Input=smInput";
constexpr char kModifiableRange[] =
    "bits,None=mtNone,Drop=mtDrop,Start Clip=mtStart,End Clip=mtEnd,Use Clip Audio=mtAudio,DVD Link=mtLink,"
    "DVD Previous=mtPrev,DVD Next=mtNext";
constexpr char kTimeTypeRange[] = "enumstring,Relative=ttRelative,Absolute=ttAbsolute";

/// Keeps an object inside an observer update, also while an exception passes.
class UpdateScope {
public:
    explicit UpdateScope(Object& object)
        : _object(object)
    {
        _object.SetIsInObserverUpdate(true);
    }
    ~UpdateScope() { _object.SetIsInObserverUpdate(false); }

private:
    Object& _object;
};

/// `division` is an index or a name.
bool CallForEachItem(Object& owner, const auto& division, Object& target, Object::ItemFunction function)
{
    bool anyTrue = false;
    for (long index = 0; index < owner.GetItemCount(division); ++index)
        anyTrue |= (target.*function)(owner.GetItem(division, index));
    return anyTrue;
}

} // namespace

void Object::InitializeType(MyType& type)
{
    type.AddParameterTypes({
        {"ObjectID", ObjectID, 0, "", "Object", usageInternal | usageNoDuplicate},
        {"SourceRefID", SourceRefID, 0, "", "", usageInternal | usageNoFlags | usageNoDuplicate},
        {"Name", Name, "", "", "Object", usageInternal},
        {"Alive", Alive, true, "checkbox", "Object", usageInternal | usageNoSerialize},
        {"Visible", Visible, true, "checkbox", "Object", usageInternal},
        {"Locked", Locked, false, "checkbox", "Object", usageInternal},
        {"Flags", Flags, "", kFlagsRange, "Object", usageConstant},
        {"SelectMode", SelectMode, "smNone", kSelectModeRange, "Object", usageInternal},
        {"Divisions", Divisions, "", "", "Object", usageInternal},
        {"Internal", Internal, false, "", "Object", usageInternal},
        {"Modifiable", Modifiable, "mtNone", kModifiableRange, "Object", usageInternal},
        {"TimeType", TimeType, "ttRelative", kTimeTypeRange, "Object", usageInternal | usageNoModify},
        {"UIHideChildren", UIHideChildren, false, "checkbox", "Object", usageInternal},
        {"Dependent", Dependent, false, "checkbox", "Object", usageInternal},
        {"IgnoreBehaviors", IgnoreBehaviors, false, "checkbox", "Object", usageInternal},
    });
}

Object::Object(long objectID, const ObjectTypePtr& type)
    : _objectID(objectID)
    , _type(type)
{
    KIV_ASSERT(type->CanConstructObject());
    _parameters.AddFromMasterList(type->GetMasterParameterList(), this);
}

Object::~Object() = default;

ObjectPtr Object::GetThisPtr() const
{
    return std::const_pointer_cast<Object>(weak_from_this().lock());
}

void Object::SetGraphFactory(GraphFactoryPtr graphFactory)
{
    KIV_ASSERT(graphFactory);
    _graphFactory = std::move(graphFactory);
    _parameters[SourceRefID].SetValue(_graphFactory->GetNextRefID());
}

void* Object::GetInterface(const std::string&)
{
    return nullptr;
}

// Life cycle

bool Object::Initialize(bool)
{
    return true;
}

bool Object::DestroyDependents()
{
    KIV_ASSERT(_graphFactory);
    for (const ConnectionPtr& connection : _children.GetAll()) {
        const ObjectPtr child = connection->GetChildObject();
        if (!child->IsDependent())
            continue;

        _graphFactory->DestroyConnection(connection);
        if (child->Parents().IsEmpty())
            _graphFactory->DestroyObject(child, true);
    }
    return true;
}

bool Object::SetIsDestroyed()
{
    _destroyed = true;
    return true;
}

bool Object::IsDependent() const
{
    return _parameters[Dependent].GetValue().AsBool();
}

void Object::SetIsDependent(bool dependent)
{
    // Recorded, or a dependent that a redo creates anew would no longer follow its parent.
    if (_graphFactory)
        _graphFactory->GetTransactionManager()->RecordSetValue(GetThisPtr(), TransactionManager::kNoDivision, 0,
                                                               "Dependent", dependent);
    _parameters[Dependent].SetValue(dependent);
}

// Items

long Object::GetDivisionCount()
{
    return 0;
}

std::string Object::GetDivisionName(long)
{
    return {};
}

long Object::GetItemCount(long)
{
    return 0;
}

long Object::GetItemCount(const std::string&)
{
    return 0;
}

ParameterList& Object::GetItem(long, long)
{
    KIV_ASSERT(false);
}

ParameterList& Object::GetItem(const std::string&, long)
{
    KIV_ASSERT(false);
}

bool Object::ForEachItem(long division, const ObjectPtr& target, ItemFunction function)
{
    return CallForEachItem(*this, division, *target, function);
}

bool Object::ForEachItem(const std::string& division, const ObjectPtr& target, ItemFunction function)
{
    return CallForEachItem(*this, division, *target, function);
}

// Frames

bool Object::Prepare()
{
    return true;
}

bool Object::PreProcess()
{
    _haveConnectionsChanged = false;
    return true;
}

bool Object::Process()
{
    return true;
}

bool Object::PostProcess()
{
    const Parameter& alive = _parameters[Alive];
    if (alive.GetCalcValue().AsBool() || alive.IsCalcValueChanged()) {
        _parameters.SetHaveCalcValuesChanged(false);
        _haveCalcValuesChanged = false;
    }
    return true;
}

void Object::SetNeedRebuild(bool needRebuild)
{
    _needRebuild = needRebuild;
}

bool Object::NeedRebuild() const
{
    return _needRebuild;
}

bool Object::Rebuild()
{
    _needRebuild = false;
    return true;
}

// Observers

bool Object::AddObserver(const ObjectPtr& observer)
{
    if (observer && !_observers.Contains(*observer))
        _observers.Add(observer);
    return true;
}

bool Object::RemoveObserver(const ObjectPtr& observer)
{
    _observers.Remove(observer);
    return true;
}

bool Object::NotifyObservers(EventType event, const ObjectPtr& source)
{
    _observers.Notify(event, GetThisPtr(), source, {});
    return true;
}

bool Object::ObserverUpdate(EventType, const ObjectPtr&, const ObjectPtr&, const std::string&)
{
    return true;
}

void Object::ReceiveUpdate(EventType event, const ObjectPtr& sender, const ObjectPtr& source,
                           const std::string& parmName)
{
    if (_inObserverUpdate)
        return;

    const UpdateScope scope(*this);
    ObserverUpdate(event, sender, source, parmName);
}

} // namespace IMGEngine
