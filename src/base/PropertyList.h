#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Base {

/// A tree of plain values, as settings files hold them. Reading never fails: what is absent or of another kind
/// gives false, 0 or something empty, and numbers, flags and texts of numbers convert into each other.
class PropertyList {
public:
    using Array = std::vector<PropertyList>;
    using Dictionary = std::map<std::string, PropertyList, std::less<>>;
    using Data = std::vector<uint8_t>;

    struct Date {
        int64_t secondsSince1970 = 0;
        bool operator==(const Date&) const = default;
    };

    PropertyList() = default;
    PropertyList(bool flag)
        : _value(flag)
    {
    }
    PropertyList(std::integral auto number)
        : _value(static_cast<int64_t>(number))
    {
    }
    PropertyList(double number)
        : _value(number)
    {
    }
    PropertyList(const char* text)
        : _value(std::string(text))
    {
    }
    PropertyList(std::string text)
        : _value(std::move(text))
    {
    }
    PropertyList(Date date)
        : _value(date)
    {
    }
    PropertyList(Data data)
        : _value(std::move(data))
    {
    }
    PropertyList(Array array)
        : _value(std::move(array))
    {
    }
    PropertyList(Dictionary dictionary)
        : _value(std::move(dictionary))
    {
    }

    /// Reads the XML form, the only one that the program writes; the binary form is refused.
    static std::optional<PropertyList> Parse(std::string_view bytes);
    static std::optional<PropertyList> Load(const std::string& path);

    /// The dictionary of a settings file of the user's: an empty one when there is no file, and also when the file is
    /// refused (not a regular file, too large, binary, nested too deep, damaged, or holding something else). A refused
    /// file is moved aside whole to `<path>.unreadable`, or where that is taken to `<path>.unreadable-2` and so on,
    /// never replacing one, so that nothing written later takes its place; one log line says why and where it went.
    /// Null when the file stays where it is, as it is: it could not be opened or read just now, or it was refused and
    /// cannot be moved aside. It is still the user's, so nothing may be written in its place.
    static std::optional<PropertyList> LoadSettings(const std::string& path);

    /// The dictionary of a settings file that ships with the program, refused as above but left where it is. That
    /// costs one log line for each file, however often it is read.
    static PropertyList LoadShippedSettings(const std::string& path);

    std::string ToXML() const;

    /// Replaces the file atomically.
    bool Save(const std::string& path) const;

    bool IsNull() const { return _value.index() == 0; }

    /// The value if it is of exactly this kind, else null.
    template <typename Kind>
    const Kind* GetIf() const
    {
        return std::get_if<Kind>(&_value);
    }

    bool AsBool() const;
    int64_t AsInteger() const;
    double AsDouble() const;
    std::string AsString() const;
    const Array& AsArray() const;
    const Dictionary& AsDictionary() const;

    /// A dictionary's entry, or a null value.
    const PropertyList& operator[](std::string_view key) const;

    /// Makes this a dictionary if it is none. A null value removes the entry.
    void Set(const std::string& key, PropertyList value);

    bool operator==(const PropertyList&) const;

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Date, Data, Array, Dictionary> _value;
};

} // namespace Base
