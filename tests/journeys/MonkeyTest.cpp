#include "Monkey.h"

#include "platform/desktop/Mail.h"
#include "support/app/Holiday.h"

#include <gmock/gmock.h>

#include <malloc.h>
#include <unistd.h>

using Device = UI::Window::Device;
using Support::Studio;
using TimelineModel::Ticks;

namespace {

constexpr int kActionsInARound = 40;

int setting(const char* name, int fallback)
{
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariableIntValue(name) : fallback;
}

/// Unlike the resident size, this leaves out what was freed and has not gone back to the system.
size_t allocatedMiB()
{
    const struct mallinfo2 heap = mallinfo2();
    return (heap.uordblks + heap.hblkhd) >> 20;
}

size_t residentMiB()
{
    long pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        std::ignore = std::fscanf(statm, "%*d %ld", &pages);
        std::fclose(statm);
    }
    return size_t(pages) * size_t(sysconf(_SC_PAGESIZE)) >> 20;
}

/// Keeps the monkey out of the user's mail program.
class NoMail : public Platform::MailComposer {
    bool CanSendMail() const override { return false; }
    void Compose(const Platform::Mail&, std::function<void(Platform::MailResult)>) override {}
};

/// KIV_MONKEY_SEED and KIV_MONKEY_ROUNDS ask for another or a longer run; KIV_MONKEY_TRACE names each action, and
/// saves the screen and prints the input events sent so far and the memory in use after each round.
class MonkeyTest : public testing::TestWithParam<Device> {
protected:
    MonkeyTest() { Platform::MailComposer::Install(std::make_unique<NoMail>()); }
    ~MonkeyTest() override { Platform::MailComposer::Install(nullptr); }

    void playRound()
    {
        for (int count = 0; count < kActionsInARound; ++count) {
            const char* action = _monkey.act();
            if (_traces)
                std::fprintf(stderr, "%s\n", action);
        }
        if (_traces) {
            _app.driver().saveScreenshot(QString("monkey-%1").arg(_seed));
            const size_t resident = residentMiB();
            // As the program's memory watch does every ten seconds.
            malloc_trim(0);
            std::fprintf(stderr, "%ld events, %zu MiB allocated, %zu MiB resident, %zu after a trim\n",
                         _monkey.inputEvents(), allocatedMiB(), resident, residentMiB());
        }
        _monkey.putEverythingDown();
    }

    static void expectStored(const Studio::Project& project)
    {
        if (project->GetPath().empty())
            return;
        const auto holdOffRenderers = project->Lock();
        ASSERT_TRUE(project->BeginTransaction("", Ticks(0), nullptr)) << "a step was left open";
        project->AbortTransaction();
        const Studio::Project stored = Studio::Reopen(project);
        ASSERT_TRUE(stored);
        EXPECT_EQ(Support::Describe(stored), Support::Describe(project));
    }

    const int _seed = setting("KIV_MONKEY_SEED", 1);
    const bool _traces = setting("KIV_MONKEY_TRACE", 0);
    Support::Application _app{Support::HolidayLaunch(GetParam())};
    Monkey _monkey{_app, unsigned(_seed)};
};

TEST_P(MonkeyTest, LeavesNoStepOpenAndTheFileEqualToMemory)
{
    _app.openEditor(Support::MakeHolidayProject(_app));
    for (int round = 0; round < setting("KIV_MONKEY_ROUNDS", 2) && !HasFailure(); ++round) {
        SCOPED_TRACE(testing::Message() << "seed " << _seed << ", round " << round);
        playRound();
        expectStored(std::static_pointer_cast<TimelineModel::Timeline>(globals().getTimeline()));
    }
}

INSTANTIATE_TEST_SUITE_P(, MonkeyTest, testing::Values(Device::Tablet, Device::Phone),
                         [](const auto& device) { return device.param == Device::Phone ? "Phone" : "Tablet"; });

} // namespace
