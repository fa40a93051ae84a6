#include "base/File.h"
#include "base/Sqlite.h"
#include "base/UserDefaults.h"
#include "support/TemporaryFolder.h"

#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <sys/stat.h>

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

namespace {

/// What a refused settings file was: its bytes, or for what has none, the kind of entry.
struct Refused {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::function<void(const std::string& aside)> check;
};

Refused HoldingBytes(const char* name, std::string bytes)
{
    return {name, [bytes](const std::string& path) { ASSERT_TRUE(WriteFileAtomically(path, bytes)); },
            [bytes](const std::string& aside) { EXPECT_EQ(ReadFile(aside), bytes); }};
}

} // namespace

TEST(UserDefaults, ARefusedFileIsMovedAsideWholeAndGivesWayToTheDefaults)
{
    const PropertyList::Dictionary good = {{"duration", 3.0}};
    const std::string binary = "bplist00\xd1\x01\x02Xduration\x23\x40\x08";
    // Deep enough to overflow the stack of a reader or a release that recurses.
    std::string deep;
    for (const char* tag : {"<array>", "</array>"})
        for (int level = 0; level < 200'000; ++level)
            deep += tag;
    const Refused refused[] = {
        HoldingBytes("truncated", PropertyList(good).ToXML().substr(0, 90)),
        HoldingBytes("empty", ""),
        HoldingBytes("binary", binary),
        HoldingBytes("binary, cut short", binary.substr(0, 12)),
        HoldingBytes("no dictionary", PropertyList(4).ToXML()),
        HoldingBytes("nested too deep", "<plist><dict><key>duration</key>" + deep + "</dict></plist>"),
        HoldingBytes("too large", "<plist><dict><key>padding</key><string>" + std::string(9 << 20, 'x')
                                      + "</string><key>duration</key><real>3</real></dict></plist>"),
        // Reading one of these would wait for a writer for good, or never end.
        {"FIFO", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         [](const std::string& aside) {
             struct stat status {};
             EXPECT_TRUE(lstat(aside.c_str(), &status) == 0 && S_ISFIFO(status.st_mode));
         }},
        {"link to a device", [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         [](const std::string& aside) { EXPECT_EQ(std::filesystem::read_symlink(aside), "/dev/zero"); }},
    };

    // One after another in the same place, so each replaces the one moved aside before it.
    const Support::TemporaryFolder folder;
    const std::string path = folder.Path("Kiv.plist");
    for (const auto& [name, make, check] : refused) {
        SCOPED_TRACE(name);
        make(path);
        testing::internal::CaptureStderr();
        UserDefaults defaults(path);
        defaults.Register({{"duration", 4.0}});
        EXPECT_EQ(defaults.Get("duration").AsDouble(), 4);
        EXPECT_TRUE(PropertyList::LoadSettings(path).AsDictionary().empty());
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::ranges::count(log, '\n'), 1);
        EXPECT_THAT(log, testing::HasSubstr("moved to " + path + ".unreadable"));
        check(path + ".unreadable");

        defaults.Set("duration", 5.0);
        EXPECT_EQ(UserDefaults(path).Get("duration").AsDouble(), 5);
        check(path + ".unreadable");
        std::filesystem::remove(path);
    }
}

TEST(UserDefaults, ARefusedFileThatCannotBeMovedAsideCostsOneLogLine)
{
    const Support::TemporaryFolder folder;
    folder.Write("Kiv.plist.unreadable/in the way", "");
    const std::string path = folder.Write("Kiv.plist", "bplist00");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(PropertyList::LoadSettings(path).AsDictionary().empty());
    EXPECT_TRUE(PropertyList::LoadSettings(path).AsDictionary().empty());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::ranges::count(log, '\n'), 1);
    EXPECT_THAT(log, testing::HasSubstr("cannot be moved aside"));
    EXPECT_EQ(ReadFile(path), "bplist00");
}

TEST(UserDefaults, ALinkToASettingsFileIsReadThroughAndLeftInPlace)
{
    const Support::TemporaryFolder folder;
    const std::string target =
        folder.Write("elsewhere/Kiv.plist", PropertyList(PropertyList::Dictionary{{"duration", 3.0}}).ToXML());
    std::filesystem::create_symlink(target, folder.Path("Kiv.plist"));
    EXPECT_EQ(UserDefaults(folder.Path("Kiv.plist")).Get("duration").AsDouble(), 3);
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("Kiv.plist")));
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
