#pragma once

#include "img/engine/ConnectionList.h"
#include "img/engine/ObjectTime.h"
#include "img/engine/ObserverList.h"
#include "img/engine/TypeOf.h"

namespace IMGEngine {

/// The base of everything in a scene graph: parameters, connections, a lifetime in scene time, and observers.
///
/// Only a graph factory creates and destroys objects. A destroyed object lives on, disconnected, while somebody
/// holds it. Nothing here locks: the whole engine is entered by one thread at a time.
class Object : public std::enable_shared_from_this<Object> {
public:
    static constexpr char ClassName[] = "Object";
    using MyType = TypeOf<Object, NoBase, BaseClass>;
    static void InitializeType(MyType& type);

    /// The ObjectID parameter is never set: use GetObjectID.
    static inline ParameterIndex ObjectID, SourceRefID, Name, Alive, Visible, Locked, Flags, SelectMode, Divisions,
        Internal, Modifiable, TimeType, UIHideChildren, Dependent, IgnoreBehaviors;

    // Names within Flags and SelectMode.
    static constexpr char fProxy[] = "fProxy";
    static constexpr char fDVDButtonGroup[] = "fDVDButtonGroup";
    static constexpr char fDVDButtonHighlight[] = "fDVDButtonHighlight";
    static constexpr char fDVDButtonLabel[] = "fDVDButtonLabel";
    static constexpr char smTransform[] = "smTransform";
    static constexpr char smInput[] = "smInput";

    /// A constructor may preset parameters, but has neither a graph factory nor a pointer to itself yet.
    Object(long objectID, const ObjectTypePtr& type);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Identity

    long GetObjectID() const { return _objectID; }
    const ObjectTypePtr& GetObjectType() const { return _type; }
    bool IsKindOf(std::string_view className) const { return _type->IsKindOf(className); }
    ObjectPtr GetThisPtr() const;
    const GraphFactoryPtr& GetGraphFactory() const { return _graphFactory; }
    /// Also draws the object's reference id.
    void SetGraphFactory(GraphFactoryPtr graphFactory);

    /// The part of the object that implements the named interface, or null.
    virtual void* GetInterface(const std::string& name);

    template <class Interface>
    Interface* FindInterface()
    {
        return static_cast<Interface*>(GetInterface(Interface::InterfaceName));
    }

    // Life cycle

    /// Called once by the factory. Without `create`, a document or an undo record brings the object's dependents.
    virtual bool Initialize(bool create);
    /// Disconnects the dependent children, and destroys those that have no other parent.
    virtual bool DestroyDependents();
    bool IsDestroyed() const { return _destroyed; }
    bool SetIsDestroyed();

    /// A dependent object shares its parent's lifetime and is destroyed with it.
    bool IsDependent() const;
    void SetIsDependent(bool dependent);
    void SetHasDependents(bool hasDependents) { _hasDependents = hasDependents; }

    // Parameters

    ParameterList& Parms() { return _parameters; }
    const ParameterList& Parms() const { return _parameters; }

    /// Adds a parameter to this object alone. False when the name is taken.
    bool AddDynamicParameter(std::string_view name, const Value& defaultValue, std::string_view range = {},
                             std::string_view group = {}, unsigned long usage = usageNormal);
    /// Changes the description; the parameter keeps its value, its usage and the numbers of its range.
    bool UpdateDynamicParameter(std::string_view name, const Value& defaultValue, std::string_view range,
                                std::string_view group, unsigned long usage);
    bool RemoveDynamicParameter(std::string_view name);
    /// Adds, at their defaults, those dynamic parameters of `source` that this object lacks.
    void CopyDynamicParameters(const Object& source);

    // Items: the numbered pieces of an object, each with parameters, in named divisions. The base has none.

    using ItemFunction = bool (Object::*)(ParameterList&);

    virtual long GetDivisionCount();
    virtual std::string GetDivisionName(long division);
    virtual long GetItemCount(long division);
    virtual long GetItemCount(const std::string& division);
    virtual ParameterList& GetItem(long division, long index);
    virtual ParameterList& GetItem(const std::string& division, long index);
    /// Calls `function` of `target` with each item's own parameters. True when any call answered true.
    virtual bool ForEachItem(long division, const ObjectPtr& target, ItemFunction function);
    virtual bool ForEachItem(const std::string& division, const ObjectPtr& target, ItemFunction function);

    // Connections

    ConnectionList& Children() { return _children; }
    const ConnectionList& Children() const { return _children; }
    ConnectionList& Parents() { return _parents; }
    const ConnectionList& Parents() const { return _parents; }

    /// The objects at the far ends of this object's connections of one type, in order.
    std::vector<ObjectPtr> GetChildObjects(ConnectionType type) const;
    std::vector<ObjectPtr> GetParentObjects(ConnectionType type) const;
    /// The first of those, or null.
    ObjectPtr GetFirstChild(ConnectionType type) const;
    ObjectPtr GetFirstParent(ConnectionType type) const;

    /// The nearest ancestor that is a parent through `type`, or the next one after `after`.
    ObjectPtr FindParent(ConnectionType type, const ObjectPtr& after = nullptr) const;
    /// The same downwards, without looking below the children connected through `type`.
    ObjectPtr FindChild(ConnectionType type, const ObjectPtr& after = nullptr) const;

    bool CanConnectParent(const ObjectPtr& parent) const;
    /// ctMAX when no rule allows the child.
    ConnectionType GetChildConnectionType(const ObjectPtr& child) const;

    bool HaveConnectionsChanged() const { return _haveConnectionsChanged; }
    void SetHaveConnectionsChanged(bool changed) { _haveConnectionsChanged = changed; }

    // Time and raster

    const ObjectTime& GetObjectTime() const { return _objectTime; }
    /// Passes a new time on to the dependent children and tells the observers.
    void SetObjectTime(const ObjectTime& time);

    /// Follows a change of the scene's duration. True means that the object destroyed itself.
    virtual bool ChangeDuration(double oldDuration, double newDuration, TimeMode mode);
    /// Stretches the object's time from its own start. Never trims, and answers false.
    virtual bool ChangeDurationInPlace(double oldDuration, double newDuration, TimeMode mode);
    virtual void SnapTime(double frameDuration);
    /// `aspectChange` is the new frame aspect divided by the old one.
    virtual bool ChangeResolution(long oldWidth, long oldHeight, double oldPixelAspect, long newWidth, long newHeight,
                                  double newPixelAspect, double aspectChange);

    // A frame is four passes, each over all objects. Calc values are drawn between Process and PostProcess.

    virtual bool Prepare();
    virtual bool PreProcess();
    virtual bool Process();
    /// Clears the changed flags. An object that is not alive keeps them for when it is.
    virtual bool PostProcess();

    bool HaveCalcValuesChanged() const { return _haveCalcValuesChanged; }
    void SetHaveCalcValuesChanged(bool changed) { _haveCalcValuesChanged = changed; }

    /// The render bridge calls Rebuild on the objects that need it before it builds its resources.
    virtual void SetNeedRebuild(bool needRebuild);
    virtual bool NeedRebuild() const;
    virtual bool Rebuild();

    /// The render bridge's two slots. While either is set, the factory keeps the destroyed object for the bridge.
    void* GetEngineData() const { return _engineData; }
    void SetEngineData(void* data) { _engineData = data; }
    void* GetEngineHandler() const { return _engineHandler; }
    void SetEngineHandler(void* handler) { _engineHandler = handler; }

    // Observers, held weakly, hear of connections, times and destruction. Parameters have observers of their own.

    bool AddObserver(const ObjectPtr& observer);
    bool RemoveObserver(const ObjectPtr& observer);
    bool NotifyObservers(EventType event, const ObjectPtr& source);

    /// `parmName` is empty unless a parameter changed.
    virtual bool ObserverUpdate(EventType event, const ObjectPtr& sender, const ObjectPtr& source,
                                const std::string& parmName);
    /// Calls ObserverUpdate, unless the object is inside one already: nobody is told of what they cause.
    void ReceiveUpdate(EventType event, const ObjectPtr& sender, const ObjectPtr& source, const std::string& parmName);
    bool IsInObserverUpdate() const { return _inObserverUpdate; }
    void SetIsInObserverUpdate(bool inUpdate) { _inObserverUpdate = inUpdate; }

    // Documents. A read creates and serializes all objects, fixes up ids (only if any changed), makes the
    // connections, and then calls PostSerializeRead.

    virtual void Serialize(ArchiveItem& item, ArchiveDirection direction);
    virtual bool SerializeFixup(IFixupCallback* fixup);
    virtual bool PostSerializeRead();
    bool GetNoSerialize() const { return _noSerialize; }
    void SetNoSerialize(bool noSerialize) { _noSerialize = noSerialize; }

    /// Replay an element that the object gave to TransactionManager::RecordCustom.
    virtual bool UndoCustom(ArchiveItem& item);
    virtual bool RedoCustom(ArchiveItem& item);

private:
    void AppendDynamicParameter(std::unique_ptr<ParameterType> type);
    ParameterType* FindDynamicType(std::string_view name) const;
    void ScaleMotionDurations(double ratio);
    void WriteTo(ArchiveItem& item, ArchiveDirection direction);
    void ReadFrom(const ArchiveItem& item, ArchiveDirection direction);

    long _objectID;
    ObjectTypePtr _type;
    GraphFactoryPtr _graphFactory;
    /// Describe the last parameters of the list, in order.
    std::vector<std::unique_ptr<ParameterType>> _dynamicParameterTypes;
    ParameterList _parameters;
    ConnectionList _children;
    ConnectionList _parents;
    ObjectTime _objectTime;
    ObserverList _observers;
    void* _engineData = nullptr;
    void* _engineHandler = nullptr;
    bool _inObserverUpdate = false;
    bool _hasDependents = false;
    bool _haveCalcValuesChanged = false;
    bool _haveConnectionsChanged = false;
    bool _destroyed = false;
    bool _noSerialize = false;
    bool _needRebuild = false;
};

} // namespace IMGEngine
