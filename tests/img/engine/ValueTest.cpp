#include "img/engine/Value.h"

#include "base/Paths.h"
#include "img/engine/Enums.h"
#include "img/engine/ValueUtilities.h"
#include "support/TemporaryContainer.h"

#include <gmock/gmock.h>

#include <cmath>

namespace IMGEngine {
namespace {

using namespace ValueUtilities;

TEST(Value, ReadsEveryKindThroughEveryView)
{
    const struct {
        Value value;
        bool flag;
        long whole;
        double real;
        const char* text;
    } cases[] = {
        {{}, false, 0, 0, ""},
        {true, true, 1, 1, "1"},
        {-2.5, true, -3, -2.5, "-2.5"},
        {1.0 / 3, true, 0, 1.0 / 3, "0.333333"},
        {3e9, true, 2147483647, 3e9, "3e+09"},
        {Value::FromInt64(0x100000007), true, 7, 4294967303.0, "4294967303"},
        {"false", true, 0, 0, "false"},
        {"0", false, 0, 0, "0"},
        {" 3.9px", true, 3, 3.9, " 3.9px"},
        {{"bytes", 5}, true, 5, 5, "5"},
    };
    for (const auto& [value, flag, whole, real, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(value.AsBool(), flag);
        EXPECT_EQ(value.AsLong(), whole);
        EXPECT_EQ(value.AsDouble(), real);
        EXPECT_EQ(value.AsString(), text);
    }
    EXPECT_EQ(Value(std::nan("")).AsLong(), 0);
}

TEST(Value, TheLeftKindGovernsAssignmentAndComparison)
{
    Value whole = 1;
    whole = "3.7";
    EXPECT_EQ(whole.GetValueType(), vtLong);
    EXPECT_EQ(whole.AsDouble(), 3);

    Value block("ab", 2);
    block = "text";
    EXPECT_EQ(block.GetValueType(), vtUndefined);

    EXPECT_TRUE(Value(5) == Value("5.0"));
    EXPECT_TRUE(Value("5.0") != Value(5));
    EXPECT_TRUE(Value(0) == Value());
    EXPECT_TRUE(Value() != Value(0));
    EXPECT_TRUE(Value("ab", 2) != Value("ac", 2));
}

TEST(ValueUtilities, FindsNamesAsSubstrings)
{
    EXPECT_EQ(BitsToString(usageReadOnly | usageNoSerialize | usageConstantAtDefault, "Usage"),
              "usageReadOnly|usageNoSerialize");
    EXPECT_EQ(StringToBits("usageConstantNeedRebuild", "Usage"), 8448u);
    EXPECT_EQ(EnumToString(7, "ConnectionType"), "ctSceneToRoot");
    EXPECT_EQ(StringToEnum(" ctSceneToFilter ", "ConnectionType"), 15);
    EXPECT_FALSE(FindEnum("ctNonsense", "ConnectionType"));
    EXPECT_EQ(ParmStringToEnum("5", "enumstring,Main Image=0,,Secondary Image=1,Shape Image=5"), 2);
    EXPECT_EQ(ParmStringToEnum("Right", "enumstring,Left=tjhLeft,Right=tjhRight"), 0);
}

TEST(ValueUtilities, ClampsColorComponents)
{
    EXPECT_EQ(ConvertColorsTo0xAARRGGBB(0.5, 0.5, 0.5, 0.5), 0x7F7F7F7Fu);
    EXPECT_EQ(ConvertColorsTo0xAARRGGBB(-1, 0, 7, 1), 0xFF0000FFu);
}

TEST(ValueUtilities, ExchangesKnownFoldersForTokens)
{
    const Support::TemporaryContainer container;
    const std::string picture = PI_Paths_GetDocumentsPath() + "/Projects/a.png";

    EXPECT_EQ(SystemToPath(picture), "?{AllDocuments}Projects/a.png");
    EXPECT_EQ(PathToSystem("?{UserDocuments}Projects\\a.png"), picture);
    for (const char* untouched : {"", "photo{1}.png", "}?{Unknown}a", "/elsewhere/a.png"})
        EXPECT_EQ(PathToSystem(SystemToPath(untouched)), untouched);
}

} // namespace
} // namespace IMGEngine
