#pragma once

#include "img/engine/Bounds.h"
#include "img/engine/Object.h"
#include "img/engine/RandomGenerator.h"
#include "img/engine/SlotTable.h"
#include "img/engine/TransactionManager.h"

#include <span>

namespace IMGEngine {

class Archive;
class Matrix;

/// A class's `MyType::ConstructType`.
using ObjectTypeConstructor = ObjectTypePtr (*)();

struct WriteOptions {
    /// Also writes what the objects name by id: images, fonts, looks.
    bool addReferencedObjects = false;
    bool includeScene = false;
    std::string callerText{};
};

struct ReadOptions {
    /// Class names, separated by "," or ";". When given, only objects of these kinds are created.
    std::string includeClasses{};
    std::string excludeClasses{};
    /// The first object of this kind is the root. Without it, the first that is no image provider.
    std::string rootClass{};
    /// Every object gets the default object time in place of its stored one.
    bool toDefaultTimes = false;
    /// The objects get new reference ids.
    bool asCopies = false;
};

/// Owns one scene graph: its objects, their connections and the scene's settings.
/// Its static half is the process-wide registry of object types.
///
/// Objects hold their factory, so its owner calls DestroyAllObjects before letting go of it.
/// Nothing here locks: the whole engine is entered by one thread at a time.
class GraphFactory : public std::enable_shared_from_this<GraphFactory> {
public:
    // The registry (GraphFactoryRegistry.cpp)

    /// Registers the types of a table that ends with a null entry; a type's position is its id.
    /// Does nothing when the registry is built already.
    static void Initialize(const ObjectTypeConstructor* objectTypeList);
    static void Shutdown();

    static long GetObjectTypeCount();
    /// These answer null, or -1, for a type that is not registered.
    static const ObjectTypePtr& GetObjectType(long typeID);
    static const ObjectTypePtr& GetObjectTypeByID(long typeID) { return GetObjectType(typeID); }
    static const ObjectTypePtr& GetObjectTypeByName(std::string_view simpleName);
    static long GetObjectTypeIDByName(std::string_view simpleName);

    /// Only after Initialize.
    static GraphFactoryPtr CreateGraphFactory();
    ~GraphFactory();
    GraphFactoryPtr GetThisPtr() const;

    // Objects (GraphFactoryObjects.cpp)

    /// Null for a type that is not registered. `create` asks the object to make its dependents (a geometry its
    /// material). `wantedID` is granted when it is free.
    ObjectPtr CreateObject(const ObjectTypePtr& type, bool create = true, long wantedID = kNoID);
    ObjectPtr CreateObject(std::string_view simpleName, bool create = true, long wantedID = kNoID);
    /// CreateObject for what a document or a transaction describes, without dependents.
    /// Null for a type that cannot be created; an absurd id is replaced.
    ObjectPtr RestoreObject(std::string_view simpleName, long storedID);

    /// Takes the dependents along, and with `recursive` all descendants. Null or a destroyed object is left alone.
    void DestroyObject(ObjectPtr object, bool recursive = false);
    /// Empties the graph without telling the objects that they are destroyed. The settings stay.
    void DestroyAllObjects();
    void DestroyAllButRenderEngine();

    ObjectPtr DuplicateObject(const ObjectPtr& source, bool doConnections, bool createDependents);
    /// Moves all connections to the new object, without notifications and without an undo record.
    bool ReplaceObject(ObjectPtr oldObject, const ObjectPtr& newObject, bool deleteOldObject);

    /// Objects count in the order of their ids, and a class includes its subclasses. A miss answers null.
    long GetObjectCount() const;
    long GetObjectCount(std::string_view className) const;
    ObjectPtr GetObject(long index) const;
    ObjectPtr GetObject(std::string_view className, long index) const;
    /// A copy, for loops. One that may destroy objects has to skip those that are IsDestroyed.
    std::vector<ObjectPtr> GetObjects(std::string_view className = Object::ClassName) const;
    ObjectPtr GetObjectByID(long objectID) const;
    ObjectPtr GetObjectByRefID(long refID) const;
    ObjectPtr FindObjectName(std::string_view name) const;
    ObjectPtr GetCurrentScene() const;
    ObjectPtr GetCurrentRender() const;

    /// Reference ids name objects across documents; object ids are only slots of this factory.
    long GetNextRefID() { return _nextRefID++; }
    /// Keeps later reference ids above one that was read.
    void UpdateNextRefID(long refID) { _nextRefID = std::max(_nextRefID, refID + 1); }
    void ResetNextRefID() { _nextRefID = kFirstRefID; }

    /// Objects destroyed while their engine slots were in use wait here until the render bridge finalises them.
    ObjectPtr GetDestroyedObject() const;
    bool FinalizeDestroyedObject(const ObjectPtr& object);

    // Connections (GraphFactoryConnections.cpp)

    /// Puts the child before the child of `before`, or last. Checks nothing: the caller consults
    /// Object::GetChildConnectionType and keeps the graph free of cycles.
    ConnectionPtr CreateConnection(ConnectionType type, ObjectPtr parent, ObjectPtr child,
                                   const ConnectionPtr& before = nullptr);
    /// CreateConnection for what a document or a transaction describes.
    /// Null when an end is missing, the number is no connection type, or the graph would get a cycle or grow absurd.
    ConnectionPtr RestoreConnection(long type, const ObjectPtr& parent, const ObjectPtr& child);
    /// Reorders a child among its siblings, without notifications and without an undo record.
    void MoveConnection(ConnectionPtr connection, ConnectionPtr before);
    void DestroyConnection(ConnectionPtr connection);
    void DestroyConnectionsForObject(const ObjectPtr& object);
    ConnectionPtr GetConnectionByID(long connectionID) const { return _connections.Get(connectionID); }
    /// Also true for the ancestor itself.
    bool IsDescendant(const ObjectPtr& ancestor, const ObjectPtr& object) const;

    /// The factory keeps the traverser, and marks it stale when the graph changes below its root.
    TraverserPtr CreateTraverser(std::string_view classOrder);
    /// Answers how many were removed: 1 or 0.
    long DestroyTraverser(const TraverserPtr& traverser);
    void CheckTraversers(const ObjectPtr& changedObject) const;

    // Scene settings (GraphFactory.cpp). Times are seconds.

    IMGModes GetIMGMode() const { return _mode; }
    void SetIMGMode(IMGModes mode);
    /// While this is on, behaviours leave objects where their stored values put them.
    bool GetRenderNaturalPosition() const { return _renderNaturalPosition; }
    void SetRenderNaturalPosition(bool naturalPosition);

    double GetDuration() const { return _duration; }
    /// Objects follow unless either duration is 0. True when one of them destroyed itself.
    bool SetDuration(double duration, TimeMode mode);
    double GetFPS() const { return _fps; }
    /// Snaps the objects to the rate that is being replaced.
    void SetFPS(double fps);
    double GetCurrentTime() const { return _currentTime; }
    /// A time outside the scene is ignored. Either way, every object's Alive is brought up to date.
    void SetCurrentTime(double time);
    /// Objects follow unless one of the three is 0. True when one of them answered true.
    bool SetResolution(long width, long height, double pixelAspect);

    ObjectTime GetDefaultObjectTime() const { return _defaultObjectTime; }
    void SetDefaultObjectTime(const ObjectTime& time) { _defaultObjectTime = time; }

    /// The render bridge has to rebuild its resources. It clears the flag.
    bool HaveResourceValuesChanged() const { return _haveResourceValuesChanged; }
    void SetHaveResourceValuesChanged(bool changed) { _haveResourceValuesChanged = changed; }
    bool GetNeedCalculateBounds() const { return _needCalculateBounds; }
    void SetNeedCalculateBounds();
    /// A document with title layers was read.
    bool GetNewLayers() const { return _newLayers; }
    void SetNewLayers(bool newLayers) { _newLayers = newLayers; }

    /// Shared by the behaviours of this graph.
    RandomGenerator& GetRandomGenerator() { return _randomGenerator; }

    // Transactions (GraphFactory.cpp)

    TransactionManager* GetTransactionManager() { return &_transactionManager; }
    bool BeginTransaction(bool recordState) { return _transactionManager.BeginTransaction(recordState); }
    std::string EndTransaction() { return _transactionManager.EndTransaction(); }
    bool UndoTransaction(const std::string& transaction);
    bool RedoTransaction(const std::string& transaction);

    // Documents (GraphFactoryDocuments.cpp). Failure is false, an undefined value or null.

    bool WriteToArchiveXML(const std::string& file, const ObjectPtr& root, const WriteOptions& options = {}) const;
    Value WriteToArchiveXMLString(const ObjectPtr& root, const WriteOptions& options = {}) const;
    /// One document with an object list for each root.
    Value MultiWriteToArchiveXMLString(std::span<const ObjectPtr> roots, const WriteOptions& options = {}) const;
    /// A snapshot for undo, which also holds what documents leave out.
    Value WriteStateToArchiveXMLString(const ObjectPtr& root, const std::string& callerText = {}) const;

    /// The readers answer the root of the last object list; `roots` receives those of all lists.
    /// With `attachTo`, each root is connected below that object if a rule allows it.
    ObjectPtr ReadFromArchiveXML(const std::string& file, const ReadOptions& options = {});
    ObjectPtr ReadFromArchiveXML(const std::string& file, const ObjectPtr& attachTo, const ReadOptions& options);
    ObjectPtr ReadFromArchiveXMLString(std::string_view text, const ReadOptions& options = {},
                                       std::vector<ObjectPtr>* roots = nullptr);
    ObjectPtr ReadFromArchiveXMLString(std::string_view text, const ObjectPtr& attachTo, const ReadOptions& options,
                                       std::vector<ObjectPtr>* roots = nullptr);
    ObjectPtr ReadStateFromArchiveXMLString(std::string_view text);

    /// Brings a scene whose SceneVersion is 0 up to date for the node renderer (GraphFactoryFixup.cpp).
    void FixupSceneForNemo(const ObjectPtr& scene);

    // Matrices (GraphFactoryMatrices.cpp)

    /// The object's transform composed onto `parent`.
    Matrix GetTransformMatrix(long objectID, const Matrix& parent, double depthOffset) const;
    /// Sets position, scale and Z rotation so that the object's transform is `matrix`.
    void PositionObjectToMatrix(long objectID, const Matrix& matrix, double depthOffset);

    // Bounds (GraphFactoryBounds.cpp)

    /// Brings the table of screen bounds up to date. False without a scene.
    bool CalculateBounds();
    /// Rows run from front to back. What is not in the table has kNoID, no items, and the whole view as its bounds.
    long GetBoundsCount() const;
    long GetBoundsObjectID(long row) const;
    Bounds GetBounds(long objectID) const;
    long GetBoundsItemCount(long objectID) const;
    Bounds GetBoundsItem(long objectID, long item) const;
    bool IsPointInBounds(float x, float y, const Bounds& bounds) const;
    bool DoBoundsIntersect(const Bounds& a, const Bounds& b) const;

    // Motions, visibility and locks (GraphFactoryMotion.cpp)

    /// `kind` is "fMotionEnter", "fMotionExit" or "fMotionEmphasis". A negative duration only shifts the motion.
    bool ChangeMotionDuration(const ObjectPtr& object, const std::string& kind, double newDuration, double shift);
    bool DeleteMotion(const ObjectPtr& object, const std::string& kind);
    bool SetVisible(const ObjectPtr& object, bool visible);
    bool SetLocked(const ObjectPtr& object, bool locked);

    // Listings for the trace

    void DumpObjectsAndConnections() const;
    void DumpObjectTree() const;

private:
    /// Silences the listings during a bulk operation.
    class DumpPause {
    public:
        explicit DumpPause(GraphFactory& factory);
        ~DumpPause();

    private:
        GraphFactory& _factory;
        bool _wasEnabled;
    };

    struct ObjectTypeLoader {
        std::string name;
        ObjectTypeConstructor constructType;
        ObjectTypePtr type;
    };

    static constexpr long kFirstRefID = 1001;

    static void BuildObjectTypeList(const ObjectTypeConstructor* objectTypeList);
    static void AddObjectTypesFromList(const ObjectTypeConstructor* objectTypeList);
    static void DeriveChildConnections();

    GraphFactory();

    long ChooseObjectID(const ObjectType& type, long wantedID) const;
    void DestroyChildren(const ObjectPtr& object);
    void RetireObject(const ObjectPtr& object);
    void DuplicateConnections(const Object& source, const ObjectPtr& copy, bool skipDependents);
    const std::vector<long>& GetIDsOfClass(std::string_view className) const;
    ObjectPtr GetFirstObject(std::string_view className, std::weak_ptr<Object>& cache) const;
    void FlagResources(const Connection& connection);
    void CenterGroupPivots();
    bool WriteSubtree(Archive& archive, const ObjectPtr& root, const WriteOptions& options) const;
    ObjectPtr ReadArchive(Archive& archive, const ObjectPtr& attachTo, const ReadOptions& options,
                          std::vector<ObjectPtr>* roots);

    static std::vector<ObjectTypeLoader> _objectTypeLoaderList;
    static std::map<std::string, long, std::less<>> _objectTypeList;
    static bool _initialized;

    SlotTable<Object> _objects;
    SlotTable<Connection> _connections;
    std::vector<ObjectPtr> _destroyedObjects;
    std::vector<TraverserPtr> _traversers;
    TransactionManager _transactionManager;
    RandomGenerator _randomGenerator;
    std::vector<ObjectBounds> _boundsTable;
    long _nextRefID = kFirstRefID;

    /// Dropped whenever an object is created or destroyed.
    mutable std::map<std::string, std::vector<long>, std::less<>> _idsByClass;
    mutable std::weak_ptr<Object> _currentScene;
    mutable std::weak_ptr<Object> _currentRender;

    IMGModes _mode = imDefault;
    ObjectTime _defaultObjectTime;
    double _duration = 0;
    double _fps = 0;
    double _currentTime = 0;
    long _width = 0;
    long _height = 0;
    double _pixelAspect = 0;
    bool _renderNaturalPosition = false;
    bool _haveResourceValuesChanged = true;
    bool _needCalculateBounds = true;
    bool _forceCalculateBounds = true;
    bool _newLayers = false;
    bool _dumpsEnabled = true;
};

} // namespace IMGEngine
