#pragma once

/// Ends the program when a contract is broken. On in every build; stored or outside data must never reach it.
#define KIV_ASSERT(condition) ((condition) ? void() : ::Base::FailAssertion(#condition, __func__, __FILE__, __LINE__))

namespace Base {

[[noreturn]] void FailAssertion(const char* condition, const char* function, const char* file, int line);

} // namespace Base
