#include "base/Text.h"
#include "base/Log.h"
#include "base/StringTable.h"

#include <gtest/gtest.h>

TEST(Log, WritesErrorsOnly)
{
    testing::internal::CaptureStderr();
    PI_LOG(AREA_TIMELINE, LOG_ERROR, "clip %d", 7);
    PI_LOG(AREA_TIMELINE, LOG_WARN, "unheard");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[AREA_TIMELINE,LOG_ERROR] clip 7\n");
}

TEST(Text, WideTextHoldsOneCodePointAnElement)
{
    EXPECT_EQ(PI_utf8toutf16("é🎬"), L"\u00E9\U0001F3AC");
    EXPECT_EQ(PI_utf16toutf8(L"\u00E9\U0001F3AC"), "é🎬");
    EXPECT_EQ(PI_utf8toutf16("a\xFF"), L"");
}

TEST(Text, Numbers)
{
    EXPECT_EQ(Base::ParseDouble(" +1.5e1 "), 15);
    EXPECT_EQ(Base::ParseDouble("1,5"), std::nullopt);
    EXPECT_EQ(Base::ParseDouble(Base::NumberToText(0.1 + 0.2)), 0.1 + 0.2);
    EXPECT_EQ(Base::LeadingInteger("-12.7 px"), -12);
    EXPECT_EQ(Base::LeadingDouble("px"), 0);
}

TEST(StringTable, LooksUpAndFillsIn)
{
    Base::StringTable table;
    table.AddEntries(R"(/* "A" = "comment"; */ "SAVED" = "%2 is in \"%1\".\n100%"; "BROKEN" = ")");
    EXPECT_EQ(table.Text("SAVED", {"Trips", "%1"}), "%1 is in \"Trips\".\n100%");
    EXPECT_EQ(table.Text("A"), "A");
    EXPECT_TRUE(Base::StringTable::Named("Localizable").Contains("OK"));
}
