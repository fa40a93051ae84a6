#pragma once

#include "base/StringTable.h"

#include <QString>

/// A text of the application's string table.
inline QString localized(std::string_view key, Base::StringTable::Arguments arguments = {})
{
    return QString::fromStdString(Base::Localized(key, arguments));
}
