#pragma once

#include "img/engine/ParameterType.h"

namespace IMGEngine {

/// The parameter types of one class, in order. Parameters refer to them, so the list outlives its parameters.
class ParameterTypeList {
public:
    ParameterTypeList();
    explicit ParameterTypeList(ParameterTypeTable table);
    ~ParameterTypeList();

    /// Appends a copy. Its position is answered and written to its index.
    long Add(const ParameterType& type);

    long GetCount() const { return std::ssize(_types); }
    ParameterType& operator[](long index);
    const ParameterType& operator[](long index) const;

private:
    std::vector<std::unique_ptr<ParameterType>> _types;
};

} // namespace IMGEngine
