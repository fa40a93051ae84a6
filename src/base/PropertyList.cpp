#include "base/PropertyList.h"

#include "base/File.h"
#include "base/Log.h"
#include "base/PlainLocale.h"
#include "base/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <plist/plist.h>
#include <set>
#include <sys/stat.h>

namespace Base {
namespace {

using Node = std::unique_ptr<void, decltype([](plist_t node) { plist_free(node); })>;

template <typename T>
using Allocated = std::unique_ptr<T, decltype([](void* memory) { std::free(memory); })>;

constexpr int64_t kSecondsFrom1970To2001 = 978'307'200;
constexpr int kDeepestNesting = 64;
/// Elements of an XML document, the plist and the values inside the deepest container included.
constexpr int kDeepestElements = kDeepestNesting + 2;

/// Whether the elements of an XML document nest deeper than `deepest`. The library reads and frees its tree by
/// recursion, and a document of a few megabytes nests deep enough to overflow the stack; so this is counted first.
bool NestsDeeperThan(std::string_view xml, int deepest)
{
    int depth = 0;
    for (size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at + 1)) {
        const std::string_view tag = xml.substr(at);
        if (tag.starts_with("<!--"))
            at = xml.find("-->", at);
        else if (tag.starts_with("<![CDATA["))
            at = xml.find("]]>", at);
        else if (tag.starts_with("</"))
            --depth;
        else if (!tag.starts_with("<?") && !tag.starts_with("<!")) {
            const size_t end = xml.find('>', at);
            if (end == std::string_view::npos || xml[end - 1] != '/')
                ++depth;
            if (depth > deepest)
                return true;
        }
        if (at == std::string_view::npos)
            return false;
    }
    return false;
}

/// Why these bytes are not given to the library at all, or null.
const char* RefusalBeforeParsing(std::string_view bytes)
{
    // The library's binary reader trusts the offsets and lengths in the file, and on a damaged one it stops the
    // process. Nothing of ours writes that form, so it never reaches the library.
    if (bytes.starts_with("bplist"))
        return "it is a binary property list, and settings are XML";
    if (NestsDeeperThan(bytes, kDeepestElements))
        return "it nests deeper than settings do";
    return nullptr;
}

template <typename T>
T Get(void (*getter)(plist_t, T*), plist_t node)
{
    T value{};
    getter(node, &value);
    return value;
}

PropertyList FromNode(plist_t node, int depth);

PropertyList FromArray(plist_t node, int depth)
{
    PropertyList::Array array;
    for (uint32_t i = 0; i < plist_array_get_size(node); ++i)
        array.push_back(FromNode(plist_array_get_item(node, i), depth));
    return array;
}

PropertyList FromDictionary(plist_t node, int depth)
{
    PropertyList::Dictionary dictionary;
    const Allocated<void> iterator(Get(plist_dict_new_iter, node));
    while (true) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(node, iterator.get(), &key, &value);
        const Allocated<char> ownedKey(key);
        if (!value)
            return dictionary;
        dictionary.emplace(key, FromNode(value, depth));
    }
}

PropertyList FromNode(plist_t node, int depth)
{
    uint64_t length = 0;
    switch (depth < kDeepestNesting ? plist_get_node_type(node) : PLIST_NONE) {
    case PLIST_BOOLEAN:
        return Get(plist_get_bool_val, node) != 0;
    case PLIST_UINT:
        return Get(plist_get_uint_val, node);
    case PLIST_REAL:
        return Get(plist_get_real_val, node);
    case PLIST_STRING:
        return plist_get_string_ptr(node, &length);
    case PLIST_DATA: {
        const char* bytes = plist_get_data_ptr(node, &length);
        return PropertyList::Data(bytes, bytes + length);
    }
    case PLIST_DATE: {
        int32_t seconds = 0, microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return PropertyList::Date{seconds + kSecondsFrom1970To2001};
    }
    case PLIST_ARRAY:
        return FromArray(node, depth + 1);
    case PLIST_DICT:
        return FromDictionary(node, depth + 1);
    default:
        return {};
    }
}

/// The caller owns the node; a container takes over the nodes put into it.
plist_t ToNode(const PropertyList& value)
{
    if (const auto* flag = value.GetIf<bool>())
        return plist_new_bool(*flag);
    if (const auto* integer = value.GetIf<int64_t>())
        return plist_new_uint(*integer);
    if (const auto* real = value.GetIf<double>())
        return plist_new_real(*real);
    if (const auto* data = value.GetIf<PropertyList::Data>())
        return plist_new_data(data->empty() ? "" : reinterpret_cast<const char*>(data->data()), data->size());
    if (const auto* date = value.GetIf<PropertyList::Date>()) {
        const int64_t seconds = date->secondsSince1970 - kSecondsFrom1970To2001;
        return plist_new_date(static_cast<int32_t>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX)), 0);
    }
    if (const auto* array = value.GetIf<PropertyList::Array>()) {
        plist_t node = plist_new_array();
        for (const PropertyList& item : *array)
            plist_array_append_item(node, ToNode(item));
        return node;
    }
    if (const auto* dictionary = value.GetIf<PropertyList::Dictionary>()) {
        plist_t node = plist_new_dict();
        for (const auto& [key, item] : *dictionary)
            plist_dict_set_item(node, key.c_str(), ToNode(item));
        return node;
    }
    return plist_new_string(value.AsString().c_str());
}

} // namespace

std::optional<PropertyList> PropertyList::Parse(std::string_view bytes)
{
    if (RefusalBeforeParsing(bytes))
        return std::nullopt;

    const PlainLocale plain;
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root)
        return std::nullopt;
    return FromNode(Node(root).get(), 0);
}

std::optional<PropertyList> PropertyList::Load(const std::string& path)
{
    const auto bytes = ReadFile(path);
    return bytes ? Parse(*bytes) : std::nullopt;
}

namespace {

/// Settings take a few kilobytes. A file of hundreds of megabytes is none of ours, and reading it would hold up every
/// start for minutes.
constexpr int64_t kLargestSettingsFile = int64_t(8) << 20;

/// Guards the reading and moving of settings files, and the set of those reported.
std::mutex settingsMutex;

/// The dictionary in a settings file, or why there is none: no file at all (an empty reason), or the failure.
std::optional<PropertyList> ReadSettingsFile(const std::string& path, ReadFailure& failure)
{
    struct stat entry {};
    if (lstat(path.c_str(), &entry) != 0 && errno == ENOENT)
        return std::nullopt;

    const auto bytes = ReadRegularFile(path, kLargestSettingsFile, failure);
    if (!bytes)
        return std::nullopt;
    const auto refuse = [&failure](const char* reason) {
        failure = {reason, false};
        return std::nullopt;
    };
    if (const char* reason = RefusalBeforeParsing(*bytes))
        return refuse(reason);
    std::optional<PropertyList> settings = PropertyList::Parse(*bytes);
    if (!settings)
        return refuse("it is not a property list, or it is damaged");
    if (!settings->GetIf<PropertyList::Dictionary>())
        return refuse("it holds no dictionary");
    return settings;
}

/// Some files are read again by every user of theirs; each refused one that stays in place costs a single line.
void ReportOnce(const std::string& path, const std::string& refusal)
{
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(path).second)
        PI_LOG(AREA_PI, LOG_ERROR, "The settings in %s cannot be read: %s; using the defaults", path.c_str(),
               refusal.c_str());
}

/// Moves a refused file to the first free name of `<path>.unreadable`, `<path>.unreadable-2` and so on, and answers
/// that name; null with the reason in errno when it cannot be moved.
std::optional<std::string> MoveAside(const std::string& path)
{
    for (int number = 1;; ++number) {
        const std::string aside = path + ".unreadable" + (number > 1 ? "-" + std::to_string(number) : "");
        if (RenameWithoutReplacing(path, aside))
            return aside;
        if (errno != EEXIST)
            return std::nullopt;
    }
}

} // namespace

std::optional<PropertyList> PropertyList::LoadSettings(const std::string& path)
{
    const std::scoped_lock lock(settingsMutex);
    ReadFailure failure;
    std::optional<PropertyList> settings = ReadSettingsFile(path, failure);
    if (settings)
        return settings;
    if (failure.reason.empty())
        return Dictionary();

    // Only bytes that were read and refused go aside. A file that could not be read may be whole, and the next start
    // may well read it.
    if (failure.passes) {
        ReportOnce(path, failure.reason + "; it stays as it is");
        return std::nullopt;
    }
    // Moved whole, by name: a link is moved as a link and what it points to stays as it was.
    const std::optional<std::string> aside = MoveAside(path);
    if (!aside) {
        ReportOnce(path, failure.reason + ", and it cannot be moved aside (" + std::strerror(errno) + ")");
        return std::nullopt;
    }
    PI_LOG(AREA_PI, LOG_ERROR, "The settings in %s cannot be read: %s; moved to %s and using the defaults",
           path.c_str(), failure.reason.c_str(), aside->c_str());
    return Dictionary();
}

PropertyList PropertyList::LoadShippedSettings(const std::string& path)
{
    const std::scoped_lock lock(settingsMutex);
    ReadFailure failure;
    std::optional<PropertyList> settings = ReadSettingsFile(path, failure);
    if (settings)
        return *std::move(settings);
    if (!failure.reason.empty())
        ReportOnce(path, failure.reason);
    return Dictionary();
}

std::string PropertyList::ToXML() const
{
    const PlainLocale plain;
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(Node(ToNode(*this)).get(), &xml, &length);
    return xml ? std::string(Allocated<char>(xml).get(), length) : std::string();
}

bool PropertyList::Save(const std::string& path) const
{
    return WriteFileAtomically(path, ToXML());
}

bool PropertyList::AsBool() const
{
    const std::string text = ToLower(AsString());
    return text == "yes" || text == "true" || AsDouble() != 0;
}

int64_t PropertyList::AsInteger() const
{
    const auto* integer = GetIf<int64_t>();
    return integer ? *integer : TruncateToInteger(AsDouble());
}

double PropertyList::AsDouble() const
{
    if (const auto* flag = GetIf<bool>())
        return *flag;
    const auto* real = GetIf<double>();
    return real ? *real : LeadingDouble(AsString());
}

std::string PropertyList::AsString() const
{
    if (const auto* integer = GetIf<int64_t>())
        return std::to_string(*integer);
    if (const auto* real = GetIf<double>())
        return NumberToText(*real);
    const auto* text = GetIf<std::string>();
    return text ? *text : std::string();
}

const PropertyList::Array& PropertyList::AsArray() const
{
    static const Array none;
    const auto* array = GetIf<Array>();
    return array ? *array : none;
}

const PropertyList::Dictionary& PropertyList::AsDictionary() const
{
    static const Dictionary none;
    const auto* dictionary = GetIf<Dictionary>();
    return dictionary ? *dictionary : none;
}

const PropertyList& PropertyList::operator[](std::string_view key) const
{
    static const PropertyList null;
    const auto found = AsDictionary().find(key);
    return found != AsDictionary().end() ? found->second : null;
}

void PropertyList::Set(const std::string& key, PropertyList value)
{
    auto& dictionary = GetIf<Dictionary>() ? std::get<Dictionary>(_value) : _value.emplace<Dictionary>();
    if (value.IsNull())
        dictionary.erase(key);
    else
        dictionary.insert_or_assign(key, std::move(value));
}

bool PropertyList::operator==(const PropertyList& other) const
{
    return _value == other._value;
}

} // namespace Base
