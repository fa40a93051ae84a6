#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

namespace Base {

/// Interface texts by key, read from lines of the form `"KEY" = "Text";`. A text names its arguments %1 to %9.
class StringTable {
public:
    using Arguments = std::initializer_list<std::string_view>;

    /// The table made of all files in the bundle's folder strings/<name>. Any thread.
    static const StringTable& Named(const std::string& name);

    void AddEntries(std::string_view source);

    bool Contains(std::string_view key) const { return _texts.contains(key); }

    /// A key that has no text stands for itself.
    std::string Text(std::string_view key, Arguments arguments = {}) const;

private:
    std::map<std::string, std::string, std::less<>> _texts;
};

/// A text of the application's own table, "Localizable".
std::string Localized(std::string_view key, StringTable::Arguments arguments = {});

} // namespace Base
