#include "platform/text/Characters.h"

#include <glib.h>

namespace Platform {

bool IsWhiteSpace(wchar_t code)
{
    // GLib leaves out the vertical tab and "next line".
    return g_unichar_isspace(ToScalarValue(code)) || code == L'\v' || code == 0x85;
}

wchar_t ToScalarValue(wchar_t code)
{
    return g_unichar_validate(static_cast<gunichar>(code)) ? code : L'\uFFFD';
}

} // namespace Platform
