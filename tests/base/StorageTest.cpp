#include "base/Sqlite.h"
#include "base/UserDefaults.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace Base;

TEST(UserDefaults, KeepEveryKindOfValueAcrossARestart)
{
    const Support::TemporaryFolder folder;
    const PropertyList nested = PropertyList::Dictionary{
        {"list", PropertyList::Array{true, -3, 0.25, "<é>"}},
        {"date", PropertyList::Date{1'800'000'000}},
        {"data", PropertyList::Data{0, 255}},
    };
    UserDefaults(folder.Path("settings")).Set("nested", nested);

    UserDefaults defaults(folder.Path("settings"));
    defaults.Register({{"nested", 1}, {"duration", 4.0}});
    EXPECT_EQ(defaults.Get("nested"), nested);
    EXPECT_EQ(defaults.Get("duration").AsInteger(), 4);
    defaults.Remove("nested");
    EXPECT_TRUE(defaults.Get("nested").AsBool());
}

TEST(UserDefaults, ADamagedFileCostsOneLogLineAndGivesWayToTheNextWrite)
{
    const Support::TemporaryFolder folder;
    const PropertyList::Dictionary good = {{"duration", 3.0}};
    const std::string binary = "bplist00\xd1\x01\x02Xduration\x23\x40\x08";
    // Deep enough to overflow the stack of a reader or a release that recurses.
    std::string deep;
    for (const char* tag : {"<array>", "</array>"})
        for (int level = 0; level < 200'000; ++level)
            deep += tag;
    const std::pair<const char*, std::string> damaged[] = {
        {"truncated", PropertyList(good).ToXML().substr(0, 90)},
        {"empty", ""},
        {"binary", binary},
        {"binary, cut short", binary.substr(0, 12)},
        {"no dictionary", PropertyList(4).ToXML()},
        {"nested too deep", "<plist><dict><key>duration</key>" + deep + "</dict></plist>"},
        {"too large", "<plist><dict><key>padding</key><string>" + std::string(9 << 20, 'x')
                          + "</string><key>duration</key><real>3</real></dict></plist>"},
    };
    for (const auto& [name, contents] : damaged) {
        const std::string path = folder.Write(name, contents);
        testing::internal::CaptureStderr();
        UserDefaults defaults(path);
        defaults.Register({{"duration", 4.0}});
        EXPECT_EQ(defaults.Get("duration").AsDouble(), 4);
        EXPECT_TRUE(PropertyList::LoadSettings(path).AsDictionary().empty());
        EXPECT_EQ(std::ranges::count(testing::internal::GetCapturedStderr(), '\n'), 1) << name;

        defaults.Set("duration", 5.0);
        EXPECT_EQ(UserDefaults(path).Get("duration").AsDouble(), 5) << name;
    }
}

TEST(UserDefaults, AnUnwritableFileCostsOneLogLine)
{
    const Support::TemporaryFolder folder;
    testing::internal::CaptureStderr();
    UserDefaults defaults(folder.Path("no/such/folder"));
    defaults.Register({{"duration", 4.0}});
    EXPECT_EQ(defaults.Get("duration").AsDouble(), 4);
    defaults.Set("duration", 5.0);
    defaults.Set("duration", 6.0);
    EXPECT_EQ(defaults.Get("duration").AsDouble(), 6);
    EXPECT_EQ(std::ranges::count(testing::internal::GetCapturedStderr(), '\n'), 1);
}

TEST(Sqlite, BindsValuesAndRunsOneStatementTwiceAtOnce)
{
    Sqlite::Database database;
    ASSERT_TRUE(database.Open(":memory:") && database.ExecuteScript("CREATE TABLE t (id UNIQUE, name, icon)"));
    EXPECT_TRUE(database.Execute("INSERT INTO t VALUES (?, ?, ?)", 1, "Bob's", std::vector<uint8_t>{1, 2}));
    EXPECT_TRUE(database.Execute("INSERT INTO t VALUES (?, ?, ?)", 2, std::string(), std::nullopt));
    EXPECT_FALSE(database.Execute("INSERT INTO t VALUES (?, ?, ?)", 2, "", 0.5));
    EXPECT_EQ(database.ErrorMessage(), "UNIQUE constraint failed: t.id");
    EXPECT_FALSE(database.Execute("nonsense ?", 1));

    auto first = database.Query("SELECT name, icon FROM t WHERE id = ?", 1);
    auto second = database.Query("SELECT name, icon FROM t WHERE id = ?", 2);
    ASSERT_TRUE(first.Step() && second.Step());
    EXPECT_EQ(first.Text(0), "Bob's");
    EXPECT_EQ(first.Blob(1).size(), 2u);
    EXPECT_TRUE(!second.IsNull(0) && second.IsNull(1));
}
