#pragma once

#include "nemo/core/Value.h"

#include <utility>

namespace Nemo {

/// Overrides a parameter for the length of a scope.
class ScopedValue {
public:
    ScopedValue(Value& parameter, Value value)
        : _parameter(parameter)
        , _saved(std::exchange(parameter, std::move(value)))
    {
    }
    ~ScopedValue() { _parameter = std::move(_saved); }

    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    Value& _parameter;
    Value _saved;
};

} // namespace Nemo
