#include "base/File.h"
#include "base/Paths.h"
#include "base/Sqlite.h"
#include "base/UserDefaults.h"
#include "support/TemporaryFolder.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

    // One after another in the same place: each goes to a name of its own, and the ones moved aside before stay.
    const Support::TemporaryFolder folder;
    const std::string path = folder.Path("Kiv.plist");
    std::vector<std::pair<std::string, std::function<void(const std::string&)>>> asides;
    for (const auto& [name, make, check] : refused) {
        SCOPED_TRACE(name);
        const std::string aside =
            path + ".unreadable" + (asides.empty() ? "" : "-" + std::to_string(asides.size() + 1));
        asides.emplace_back(aside, check);
        make(path);
        testing::internal::CaptureStderr();
        UserDefaults defaults(path);
        defaults.Register({{"duration", 4.0}});
        EXPECT_EQ(defaults.Get("duration").AsDouble(), 4);
        EXPECT_EQ(PropertyList::LoadSettings(path), PropertyList(PropertyList::Dictionary()));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::ranges::count(log, '\n'), 1);
        EXPECT_THAT(log, testing::HasSubstr("moved to " + aside + " "));
        check(aside);

        defaults.Set("duration", 5.0);
        EXPECT_EQ(UserDefaults(path).Get("duration").AsDouble(), 5);
        std::filesystem::remove(path);
    }
    for (const auto& [aside, check] : asides)
        check(aside);
}

TEST(UserDefaults, ARefusedFileThatCannotBeMovedAsideCostsOneLogLineAndIsNeverWrittenOver)
{
    // A name that fits, but not with the suffix of a file moved aside.
    const Support::TemporaryFolder folder;
    const std::string path = folder.Write(std::string(250, 'K'), "bplist00");
    testing::internal::CaptureStderr();
    EXPECT_EQ(PropertyList::LoadSettings(path), std::nullopt);
    EXPECT_EQ(PropertyList::LoadSettings(path), std::nullopt);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::ranges::count(log, '\n'), 1);
    EXPECT_THAT(log, testing::HasSubstr("cannot be moved aside"));

    UserDefaults(path).Set("duration", 5.0);
    EXPECT_EQ(ReadFile(path), "bplist00");
}

namespace {

/// Takes every free descriptor of the process, up to a lowered limit, and gives them back when it goes.
class DescriptorsExhausted {
public:
    DescriptorsExhausted()
    {
        EXPECT_EQ(getrlimit(RLIMIT_NOFILE, &_limit), 0);
        rlimit lowered = _limit;
        lowered.rlim_cur = std::min<rlim_t>(_limit.rlim_cur, 256);
        EXPECT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
        for (int descriptor = open("/dev/null", O_RDONLY | O_CLOEXEC); descriptor >= 0; descriptor = dup(descriptor))
            _taken.push_back(descriptor);
        EXPECT_EQ(errno, EMFILE);
    }
    ~DescriptorsExhausted()
    {
        for (const int descriptor : _taken)
            close(descriptor);
        setrlimit(RLIMIT_NOFILE, &_limit);
    }
    DescriptorsExhausted(const DescriptorsExhausted&) = delete;
    DescriptorsExhausted& operator=(const DescriptorsExhausted&) = delete;

private:
    rlimit _limit{};
    std::vector<int> _taken;
};

} // namespace

TEST(UserDefaults, AFileThatCannotBeReadJustNowStaysAsItIsAndIsNeverWrittenOver)
{
    const Support::TemporaryFolder folder;
    const std::string own = PropertyList(PropertyList::Dictionary{{"duration", 3.0}}).ToXML();
    struct Fault {
        const char* name;
        /// Makes the settings file, and answers what stays at its path.
        std::function<std::string(const std::string& path)> make;
        /// Opens the settings while the fault lasts.
        std::function<std::unique_ptr<UserDefaults>(const std::string& path)> open;
    };
    const Fault faults[] = {
        {"no descriptor free at the open",
         [&](const std::string& path) {
             EXPECT_TRUE(WriteFileAtomically(path, own));
             return own;
         },
         [](const std::string& path) {
             const DescriptorsExhausted exhausted;
             return std::make_unique<UserDefaults>(path);
         }},
        // This file is regular and empty by its status, and reading it from its start fails as a failing disk does.
        {"a failing read",
         [](const std::string& path) {
             std::filesystem::create_symlink("/proc/self/mem", path);
             return std::string("/proc/self/mem");
         },
         [](const std::string& path) { return std::make_unique<UserDefaults>(path); }},
        {"a link to a disk that is not mounted",
         [](const std::string& path) {
             std::filesystem::create_symlink("/media/unmounted/Kiv.plist", path);
             return std::string("/media/unmounted/Kiv.plist");
         },
         [](const std::string& path) { return std::make_unique<UserDefaults>(path); }},
        {"a link in a loop",
         [](const std::string& path) {
             std::filesystem::create_symlink("Kiv.plist", path);
             return std::string("Kiv.plist");
         },
         [](const std::string& path) { return std::make_unique<UserDefaults>(path); }},
    };
    for (const auto& [name, make, open] : faults) {
        SCOPED_TRACE(name);
        const std::string path = folder.Path(std::string(name) + "/Kiv.plist");
        std::filesystem::create_directory(Base::ParentFolder(path));
        const std::string kept = make(path);
        const auto stays = [&] {
            EXPECT_EQ(std::filesystem::is_symlink(path) ? std::filesystem::read_symlink(path).string() : ReadFile(path),
                      kept);
            EXPECT_EQ(Base::ListFolder(Base::ParentFolder(path)), std::vector<std::string>{"Kiv.plist"});
        };

        testing::internal::CaptureStderr();
        const std::unique_ptr<UserDefaults> defaults = open(path);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_THAT(log, testing::HasSubstr("stays as it is"));
        EXPECT_EQ(std::ranges::count(log, '\n'), 2);
        defaults->Register({{"duration", 4.0}});
        EXPECT_EQ(defaults->Get("duration").AsDouble(), 4);
        stays();

        // What the settings page and the rating countdown write lasts as long as the program runs.
        defaults->Set("duration", 5.0);
        defaults->Remove("automatic");
        EXPECT_EQ(defaults->Get("duration").AsDouble(), 5);
        stays();
    }
    EXPECT_EQ(UserDefaults(folder.Path("no descriptor free at the open/Kiv.plist")).Get("duration").AsDouble(), 3);
}

namespace {

/// What is at each path below `folder`: a link's text, or a file's bytes.
std::map<std::string, std::string> Entries(const std::string& folder)
{
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string path = entry.path();
        if (entry.is_symlink())
            entries[path] = "-> " + std::filesystem::read_symlink(path).string();
        else if (entry.is_regular_file())
            entries[path] = ReadFile(path).value_or("");
    }
    return entries;
}

std::string SettingsHolding(double duration)
{
    return PropertyList(PropertyList::Dictionary{{"duration", duration}}).ToXML();
}

} // namespace

// As dotfile managers make them.
TEST(UserDefaults, ALinkToASettingsFileIsReadAndWrittenThroughAndStaysALink)
{
    const struct {
        const char* what;
        const char* link;
    } links[] = {
        {"a link into another folder", "/elsewhere/Kiv.plist"},
        {"a relative link", "../elsewhere/Kiv.plist"},
        {"a link to a link", "../elsewhere/Link.plist"},
    };
    for (const auto& [what, link] : links) {
        SCOPED_TRACE(what);
        const Support::TemporaryFolder folder;
        const std::string target = folder.Write("elsewhere/Kiv.plist", SettingsHolding(3));
        std::filesystem::create_symlink("Kiv.plist", folder.Path("elsewhere/Link.plist"));
        const std::string path = folder.Path("Preferences/Kiv.plist");
        std::filesystem::create_directory(ParentFolder(path));
        std::filesystem::create_symlink(link[0] == '/' ? folder.Path(link + 1) : link, path);
        std::map<std::string, std::string> entries = Entries(folder.Path());
        // What a run that was killed while it saved left there.
        const pid_t ended = fork();
        if (ended == 0)
            _exit(0);
        waitpid(ended, nullptr, 0);
        folder.Write("elsewhere/.unfinished-" + std::to_string(ended) + "-1", "<?xml");

        UserDefaults defaults(path);
        EXPECT_EQ(defaults.Get("duration").AsDouble(), 3);
        defaults.Set("duration", 5.0);
        entries[target] = SettingsHolding(5);
        EXPECT_EQ(Entries(folder.Path()), entries);
        EXPECT_EQ(UserDefaults(path).Get("duration").AsDouble(), 5);
    }
}

// The link may change while the program runs. Its file comes back once the link leads to one again.
TEST(UserDefaults, ALinkThatLeadsToNoFileAtASaveStaysAsItIs)
{
    const struct {
        const char* what;
        std::function<void(const std::string& folder, const std::string& link)> make;
    } faults[] = {
        {"its disk is not mounted",
         [](const std::string& folder, const std::string&) {
             std::filesystem::rename(folder + "/elsewhere", folder + "/unmounted");
         }},
        {"it leads to a link back to it",
         [](const std::string& folder, const std::string& link) {
             std::filesystem::rename(folder + "/elsewhere/Kiv.plist", folder + "/elsewhere/Kept.plist");
             std::filesystem::create_symlink(link, folder + "/elsewhere/Kiv.plist");
         }},
        {"it leads to a folder",
         [](const std::string& folder, const std::string&) {
             std::filesystem::rename(folder + "/elsewhere/Kiv.plist", folder + "/elsewhere/Kept.plist");
             std::filesystem::create_directory(folder + "/elsewhere/Kiv.plist");
         }},
    };
    for (const auto& [what, make] : faults) {
        SCOPED_TRACE(what);
        const Support::TemporaryFolder folder;
        const std::string target = folder.Write("elsewhere/Kiv.plist", SettingsHolding(3));
        const std::string path = folder.Path("Kiv.plist");
        std::filesystem::create_symlink(target, path);
        UserDefaults defaults(path);

        make(folder.Path(), path);
        const std::map<std::string, std::string> entries = Entries(folder.Path());
        testing::internal::CaptureStderr();
        defaults.Set("duration", 5.0);
        defaults.Set("duration", 6.0);
        EXPECT_EQ(std::ranges::count(testing::internal::GetCapturedStderr(), '\n'), 1);
        EXPECT_EQ(Entries(folder.Path()), entries);
        EXPECT_EQ(defaults.Get("duration").AsDouble(), 6);

        std::filesystem::remove_all(target);
        std::filesystem::create_directories(ParentFolder(target));
        ASSERT_TRUE(WriteFileAtomically(target, SettingsHolding(3)));
        defaults.Set("duration", 7.0);
        EXPECT_EQ(ReadFile(target), SettingsHolding(7));
        EXPECT_TRUE(std::filesystem::is_symlink(path));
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
