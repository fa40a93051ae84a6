#pragma once

#include "img/engine/ITemplate.h"
#include "img/engine/Object.h"
#include "img/engine/TemplateExpression.h"

namespace IMGEngine {

/// Turns a few inputs of a scene, its own dynamic parameters, into many settings of other objects.
/// All mappings run in every Prepare, and those of one input whenever it changes.
class Template : public Object, public ITemplate {
public:
    static constexpr char ClassName[] = "Template";
    using MyType = TypeOf<Template, Object, NoRenderResources>;
    static void InitializeType(MyType& type);

    using Object::Object;

    void* GetInterface(const std::string& name) override;
    bool Prepare() override;
    void Serialize(ArchiveItem& item, ArchiveDirection direction) override;
    bool ObserverUpdate(EventType event, const ObjectPtr& sender, const ObjectPtr& source,
                        const std::string& parmName) override;

    bool AddMapping(const std::string& parmName, const std::string& mapObjectName, const std::string& mapParmName,
                    const std::string& mapExpression) override;
    long GetMappingCount() const override { return std::ssize(_mappings); }
    bool GetMappingValues(long index, std::string& parmName, std::string& mapObjectName, std::string& mapParmName,
                          std::string& mapExpression) const override;
    bool DeleteMapping(const std::string& parmName) override;
    bool DeleteMapping(long index) override;

private:
    /// Parameters are kept by name, since dynamic ones come and go and shift the positions of the others.
    struct Mapping {
        std::string parmName;
        std::string mapObjectName;
        std::string mapParmName;
        std::string mapExpression;
        /// The expression in both languages: the kind of the input chooses between them.
        TemplateExpression::Tokens numericTokens;
        TemplateExpression::Tokens stringTokens;
        std::weak_ptr<Object> target;
    };

    /// Observes the input and answers the target; null while either is missing.
    ObjectPtr ConnectMapping(Mapping& mapping);
    void PerformMapping(Mapping& mapping);
    std::optional<Value> Evaluate(const Mapping& mapping) const;
    std::optional<Value> ReadReference(const std::string& reference) const;
    void WriteMappings(ArchiveItem& item) const;

    std::vector<Mapping> _mappings;
};

} // namespace IMGEngine
