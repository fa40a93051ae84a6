#pragma once

#include "img/engine/Value.h"

#include <optional>

/// Translates between the engine's values and the texts that stand for them in documents.
/// `enumeration` is the name of a type of Enums.h: "Usage", "ConnectionType" ...
namespace IMGEngine::ValueUtilities {

/// The names of the set bits, joined by "|".
std::string BitsToString(uint64_t bits, std::string_view enumeration);
/// Names are found as substrings, so one that contains another sets both bits.
uint64_t StringToBits(std::string_view text, std::string_view enumeration);

/// The value must be one of the enumeration's.
std::string EnumToString(long value, std::string_view enumeration);
/// The first enumerator whose name occurs in the text.
std::optional<long> FindEnum(std::string_view text, std::string_view enumeration);
/// As FindEnum, with 0 for a text that names none.
long StringToEnum(std::string_view text, std::string_view enumeration);

/// The position of `value` in a range such as "enumstring,Left=tjhLeft,Right=tjhRight"; 0 when it is not there.
long ParmStringToEnum(std::string_view value, std::string_view range);

/// A stored text as a value of `type`. Unlike Value's own conversion, it reads all 64 bits of a vtInt64, and gives
/// an empty block for a vtData.
Value ReadStoredValue(Value stored, ValueType type);

/// Components run from 0 to 1 and are clamped to that.
uint32_t ConvertColorsTo0xAARRGGBB(double red, double green, double blue, double alpha);

/// Puts a token such as "?{AllDocuments}" in place of a known folder, so that the path survives its moving.
std::string SystemToPath(std::string_view systemPath);
/// Expands the token, and turns every backslash into "/".
std::string PathToSystem(std::string_view storedPath);

/// The non-empty pieces of a list, untrimmed.
std::vector<std::string> SplitList(std::string_view list, std::string_view separators = ",;");

} // namespace IMGEngine::ValueUtilities
