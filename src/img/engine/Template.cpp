#include "img/engine/Template.h"

#include "img/engine/ArchiveItem.h"
#include "img/engine/GraphFactory.h"

namespace IMGEngine {
namespace {

using namespace TemplateExpression;

constexpr char kMappingList[] = "imgMappingList";

} // namespace

void Template::InitializeType(MyType& type)
{
    type.GetParameterTypeForUpdate(Visible)->SetUsage(usageInternal);
    type.GetParameterTypeForUpdate(TimeType)->SetUsage(usageInternal);
    type.AllowParentConnection({"Scene", ctSceneToTemplate});
}

void* Template::GetInterface(const std::string& name)
{
    return name == InterfaceName ? static_cast<ITemplate*>(this) : Object::GetInterface(name);
}

bool Template::Prepare()
{
    for (Mapping& mapping : _mappings)
        PerformMapping(mapping);
    return Object::Prepare();
}

bool Template::ObserverUpdate(EventType event, const ObjectPtr& sender, const ObjectPtr& source,
                              const std::string& parmName)
{
    if (event != etValueChanged && event != etCalcValueChanged)
        return Object::ObserverUpdate(event, sender, source, parmName);

    for (Mapping& mapping : _mappings) {
        if (mapping.parmName == parmName)
            PerformMapping(mapping);
    }
    return true;
}

void Template::Serialize(ArchiveItem& item, ArchiveDirection direction)
{
    Object::Serialize(item, direction);
    if (IsWriting(direction)) {
        WriteMappings(item);
        return;
    }
    for (const ArchiveItem& mapping : item.GetChild(kMappingList).Children()) {
        AddMapping(mapping.GetAttributeAsString("parmName"), mapping.GetAttributeAsString("mapObjectName"),
                   mapping.GetAttributeAsString("mapParmName"), mapping.GetAttributeAsString("mapExpression"));
    }
}

void Template::WriteMappings(ArchiveItem& item) const
{
    if (_mappings.empty())
        return;

    ArchiveItem& list = item.AddChild(ArchiveItem(kMappingList));
    for (const Mapping& mapping : _mappings) {
        ArchiveItem& element = list.AddChild(ArchiveItem("imgMapping"));
        element.AddAttribute("parmName", mapping.parmName);
        element.AddAttribute("mapObjectName", mapping.mapObjectName);
        element.AddAttribute("mapParmName", mapping.mapParmName);
        element.AddAttribute("mapExpression", mapping.mapExpression);
    }
}

bool Template::AddMapping(const std::string& parmName, const std::string& mapObjectName, const std::string& mapParmName,
                          const std::string& mapExpression)
{
    _mappings.push_back({parmName,
                         mapObjectName,
                         mapParmName,
                         mapExpression,
                         GenerateExpression(mapExpression),
                         GenerateStringExpression(mapExpression),
                         {}});
    ConnectMapping(_mappings.back());
    return true;
}

bool Template::GetMappingValues(long index, std::string& parmName, std::string& mapObjectName, std::string& mapParmName,
                                std::string& mapExpression) const
{
    if (index < 0 || index >= GetMappingCount())
        return false;

    const Mapping& mapping = _mappings[index];
    parmName = mapping.parmName;
    mapObjectName = mapping.mapObjectName;
    mapParmName = mapping.mapParmName;
    mapExpression = mapping.mapExpression;
    return true;
}

bool Template::DeleteMapping(const std::string& parmName)
{
    return std::erase_if(_mappings, [&](const Mapping& mapping) { return mapping.parmName == parmName; }) > 0;
}

bool Template::DeleteMapping(long index)
{
    if (index < 0 || index >= GetMappingCount())
        return false;
    _mappings.erase(_mappings.begin() + index);
    return true;
}

ObjectPtr Template::ConnectMapping(Mapping& mapping)
{
    const long inputIndex = Parms().GetIndex(mapping.parmName, true);
    if (inputIndex < 0)
        return nullptr;
    if (Parameter& input = Parms()[inputIndex]; !input.HasObserver(*this))
        input.AddObserver(GetThisPtr());

    if (const ObjectPtr target = mapping.target.lock(); !target || target->IsDestroyed())
        mapping.target = GetGraphFactory()->FindObjectName(mapping.mapObjectName);
    return mapping.target.lock();
}

void Template::PerformMapping(Mapping& mapping)
{
    const ObjectPtr target = ConnectMapping(mapping);
    if (!target)
        return;
    if (const std::optional<Value> result = Evaluate(mapping))
        target->Parms()[mapping.mapParmName].SetValue(*result);
}

std::optional<Value> Template::Evaluate(const Mapping& mapping) const
{
    const Value& input = Parms()[mapping.parmName].GetCalcValue();
    if (mapping.mapExpression.empty())
        return input;

    const Resolver resolve = [&](const std::string& reference) {
        return reference == mapping.parmName ? input : ReadReference(reference);
    };
    // Even a "case" inside a longer word counts; stored templates may depend on it.
    if (input.GetValueType() == vtString || mapping.mapExpression.find("case") != std::string::npos)
        return EvaluateStringExpression(mapping.stringTokens, input.AsString(), resolve);
    return EvaluateExpression(mapping.numericTokens, resolve);
}

std::optional<Value> Template::ReadReference(const std::string& reference) const
{
    // Without a dot, the whole reference names both the object and its parameter.
    const size_t dot = reference.rfind('.');
    const ObjectPtr object = GetGraphFactory()->FindObjectName(reference.substr(0, dot));
    if (!object)
        return std::nullopt;
    return object->Parms()[dot == std::string::npos ? reference : reference.substr(dot + 1)].GetCalcValue();
}

} // namespace IMGEngine
