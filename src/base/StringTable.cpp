#include "base/StringTable.h"

#include "base/Container.h"
#include "base/File.h"
#include "base/Paths.h"

#include <mutex>

namespace Base {
namespace {

void SkipPast(std::string_view& source, std::string_view end)
{
    const size_t found = source.find(end);
    source.remove_prefix(found == source.npos ? source.size() : found + end.size());
}

/// Takes the next quoted text off the source, passing over comments and punctuation.
std::optional<std::string> TakeQuoted(std::string_view& source)
{
    while (!source.empty() && !source.starts_with('"')) {
        if (source.starts_with("/*"))
            SkipPast(source, "*/");
        else if (source.starts_with("//"))
            SkipPast(source, "\n");
        else
            source.remove_prefix(1);
    }

    std::string text;
    for (size_t i = 1; i < source.size(); ++i) {
        if (source[i] == '"') {
            source.remove_prefix(i + 1);
            return text;
        }
        const bool escaped = source[i] == '\\' && i + 1 < source.size();
        i += escaped;
        text += escaped && source[i] == 'n' ? '\n' : source[i];
    }
    return std::nullopt;
}

} // namespace

const StringTable& StringTable::Named(const std::string& name)
{
    static std::mutex mutex;
    static std::map<std::string, StringTable> tables;

    const std::scoped_lock lock(mutex);
    const auto [entry, isNew] = tables.try_emplace(name);
    if (isNew) {
        const std::string folder = JoinPath(Container::InstalledBundle(), "strings/" + name);
        for (const std::string& file : ListFolder(folder))
            entry->second.AddEntries(ReadFile(JoinPath(folder, file)).value_or(""));
    }
    return entry->second;
}

void StringTable::AddEntries(std::string_view source)
{
    while (const auto key = TakeQuoted(source)) {
        if (const auto text = TakeQuoted(source))
            _texts.insert_or_assign(*key, *text);
    }
}

std::string StringTable::Text(std::string_view key, Arguments arguments) const
{
    const auto found = _texts.find(key);
    const std::string_view format = found != _texts.end() ? found->second : key;

    std::string text;
    for (size_t i = 0; i < format.size(); ++i) {
        const size_t argument = format[i] == '%' && i + 1 < format.size() ? format[i + 1] - '1' : arguments.size();
        if (argument < arguments.size()) {
            text += arguments.begin()[argument];
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

std::string Localized(std::string_view key, StringTable::Arguments arguments)
{
    return StringTable::Named("Localizable").Text(key, arguments);
}

} // namespace Base
