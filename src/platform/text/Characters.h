#pragma once

namespace Platform {

/// By Unicode's White_Space property, whatever the process's locale.
bool IsWhiteSpace(wchar_t code);

/// The code itself, or U+FFFD for one that is no Unicode scalar value.
wchar_t ToScalarValue(wchar_t code);

} // namespace Platform
