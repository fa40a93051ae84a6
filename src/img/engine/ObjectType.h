#pragma once

#include "img/engine/AllowedConnection.h"
#include "img/engine/ParameterList.h"
#include "img/engine/ParameterTypeList.h"

#include <map>

namespace IMGEngine {

/// What all objects of one class share: its names, attributes, parameter types and connection rules.
/// A class gets its type through TypeOf.
class ObjectType : public std::enable_shared_from_this<ObjectType> {
public:
    ObjectType(std::string_view simpleName, unsigned long attributes);
    virtual ~ObjectType();

    /// False for the type of Object itself, which is only ever a base.
    bool CanConstructObject() const { return GetNameCount() > 1; }
    /// For the graph factory; everybody else calls GraphFactory::CreateObject.
    virtual ObjectPtr ConstructObject(long objectID) const = 0;
    /// Called when the registry lets go of the type.
    virtual void Cleanup() const {}

    ObjectTypePtr GetThisPtr() const;
    /// The position in the registry.
    long GetObjectTypeID() const { return _objectTypeID; }
    void SetObjectTypeID(long objectTypeID) { _objectTypeID = objectTypeID; }
    unsigned long GetAttributes() const { return _attributes; }
    bool HasAttribute(Attributes attribute) const { return _attributes & attribute; }

    /// "Plane"
    const std::string& GetSimpleName() const { return _simpleName; }
    /// "Object.Transform.Geometry.Plane"
    const std::string& GetFullName() const { return _fullName; }
    /// The chain of class names, from "Object" down.
    long GetNameCount() const { return std::ssize(_classNames); }
    const std::string& GetName(long index) const;
    bool IsKindOf(std::string_view className) const;
    void AddSimpleClassName(std::string_view className);

    /// Answers the parameter's position, which is also written to its index.
    long AddParameterType(const ParameterType& type);
    void AddParameterTypes(ParameterTypeTable table);
    /// Lets a class change an inherited parameter for itself and its subclasses, while its type is initialised.
    ParameterType* GetParameterTypeForUpdate(long index);
    /// What every new object copies. Parameter types must not change after the first call.
    const ParameterList& GetMasterParameterList();

    /// A second rule for the same class replaces the first.
    void AllowParentConnection(const AllowedConnection& rule);
    /// The registry derives these from the parent rules of all types.
    void AllowChildConnection(const AllowedConnection& rule);

    /// The rule for the most derived of the other type's classes that has one; ctMAX when none has.
    ConnectionType GetParentConnectionType(const ObjectTypePtr& parentType) const;
    ConnectionType GetChildConnectionType(const ObjectTypePtr& childType) const;
    bool CanConnectParent(const ObjectTypePtr& parentType) const;

    /// Rules by position, in the order of their class names.
    long GetAllowedParentCount() const { return std::ssize(_allowedParentConnections); }
    AllowedConnection GetAllowedParentConnection(long index) const;
    long GetAllowedChildCount() const { return std::ssize(_allowedChildConnections); }
    std::string GetAllowedChildClassName(long index) const;
    ConnectionType GetAllowedChildConnectionType(long index) const;

protected:
    /// Completes a type whose constructors have run.
    static ObjectTypePtr Finish(std::unique_ptr<ObjectType> type);

private:
    using Rules = std::map<std::string, ConnectionType>;

    ConnectionType FindRuleForThis(const Rules& rules) const;

    long _objectTypeID = 0;
    std::string _simpleName;
    std::string _fullName;
    std::vector<std::string> _classNames;
    unsigned long _attributes;
    ParameterTypeList _parameterTypes;
    ParameterList _masterParameterList;
    Rules _allowedChildConnections;
    Rules _allowedParentConnections;
};

} // namespace IMGEngine
