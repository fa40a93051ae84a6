#pragma once

#include <cstdint>
#include <exception>

namespace Nemo {

enum ExceptionCode : int32_t {
    ecInvalidParameter = 0, ///< Settings or arguments that the operation cannot use.
    ecNotSupported = 5,     ///< An operation that this kind of object does not offer.
    ecInvalidState = 6,     ///< A resource that is not in the state the operation needs.
    ecFramebufferIncomplete = 7,
};

/// A request that the engine or its device refused. The render pass catches these around each node.
class NemoException : public std::exception {
public:
    explicit NemoException(ExceptionCode code, uint32_t value = 0)
        : _code(code)
        , _value(value)
    {
    }

    ExceptionCode GetCode() const { return _code; }
    /// GL's framebuffer status for ecFramebufferIncomplete, else 0.
    uint32_t GetValue() const { return _value; }

    const char* what() const noexcept override;

private:
    ExceptionCode _code;
    uint32_t _value;
};

} // namespace Nemo
