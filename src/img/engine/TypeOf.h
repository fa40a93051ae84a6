#pragma once

#include "img/engine/ObjectType.h"

#include <type_traits>

namespace IMGEngine {

/// The type object of `Class`, which derives from `Base`. A class takes part in the scene graph by saying
///
///     static constexpr char ClassName[] = "Light";
///     using MyType = TypeOf<Light, Object, ObserveSelf>;
///     static void InitializeType(MyType& type);
///
/// and by listing `Light::MyType::ConstructType` in the table given to GraphFactory::Initialize.
/// InitializeType runs after those of the bases and adds the class's parameters and connection rules. A class that
/// adds none leaves it out.
template <class Class, class Base, unsigned long attributes = 0>
class TypeOf : public Base::MyType {
public:
    static ObjectTypePtr ConstructType()
    {
        return ObjectType::Finish(std::make_unique<TypeOf>(Class::ClassName, attributes));
    }

    TypeOf(std::string_view simpleName, unsigned long typeAttributes)
        : Base::MyType(simpleName, typeAttributes)
    {
        this->AddSimpleClassName(Class::ClassName);

        // An inherited InitializeType takes the base's type, and has already run.
        if constexpr (std::is_same_v<decltype(Class::InitializeType), void(TypeOf&)>)
            Class::InitializeType(*this);
    }

    ObjectPtr ConstructObject(long objectID) const override
    {
        return std::make_shared<Class>(objectID, this->GetThisPtr());
    }
};

/// What Object names as its base, to end the chain of types.
struct NoBase {
    using MyType = ObjectType;
};

} // namespace IMGEngine
