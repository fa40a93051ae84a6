#pragma once

#include <string>

namespace IMGEngine {

/// The mappings of a template, in the order in which they run.
class ITemplate {
public:
    static constexpr char InterfaceName[] = "ITemplate";

    /// Makes the template's parameter `parmName` drive a parameter of the object with that name, through an
    /// expression (see TemplateExpression.h) or, with an empty one, directly. Neither end has to exist yet.
    virtual bool AddMapping(const std::string& parmName, const std::string& mapObjectName,
                            const std::string& mapParmName, const std::string& mapExpression) = 0;
    virtual long GetMappingCount() const = 0;
    /// False outside the list.
    virtual bool GetMappingValues(long index, std::string& parmName, std::string& mapObjectName,
                                  std::string& mapParmName, std::string& mapExpression) const = 0;
    /// Removes every mapping of that input. Both answer whether any was removed.
    virtual bool DeleteMapping(const std::string& parmName) = 0;
    virtual bool DeleteMapping(long index) = 0;

protected:
    ~ITemplate() = default;
};

} // namespace IMGEngine
