#include "ovalink/OLSettings.h"

#include "CapturedLog.h"
#include "base/File.h"
#include "base/Paths.h"
#include "base/UserDefaults.h"
#include "ovalink/OLReachability.h"
#include "platform/net/Reachability.h"
#include "support/TemporaryContainer.h"
#include "support/net/LocalUploadService.h"

#include <gmock/gmock.h>

namespace {

using Support::LocalUploadService;

TEST(OLSettings, TheChosenServerLastsAndUnknownOnesCountAsProduction)
{
    const Support::TemporaryContainer container;
    for (const char* key : {"WebService", "ProductionWebService", "StagingWebService", "DevWebService"})
        LocalUploadService::Configure(key, key);

    const std::tuple<int, const char*, int> cases[] = {
        {1, "StagingWebService", 1},
        {2, "DevWebService", 2},
        {7, "ProductionWebService", 0},
        {-1, "WebService", 0},
    };
    for (const auto& [chosen, url, determined] : cases) {
        OLSettings().setCurrentServer(chosen);
        EXPECT_EQ(OLSettings().serverUrl(), url);
        EXPECT_EQ(OLSettings().currentServer(), determined);
    }
    EXPECT_EQ(OLSettings().serverUrl(), "ProductionWebService") << "an unknown endpoint is reset";

    Base::UserDefaults::Standard().Set("WebService", "");
    EXPECT_EQ(OLSettings().serverUrl(), "WebService");
}

TEST(OLSettings, AnUnreadableFileOfTheUsersIsMovedAsideAndAShippedOneStays)
{
    const std::string binary = "bplist00\xd1\x01\x02ZWebService\x51x";
    const Support::TemporaryFolder bundle;
    const std::string shipped = bundle.Write("Ovalink.plist", "<plist><dict><key>WebService</key><string>shipped");
    const Support::TemporaryContainer container(bundle.Path());
    const std::string own = Base::JoinPath(Base::Container::Preferences(), "Ovalink.plist");
    ASSERT_TRUE(Base::WriteFileAtomically(own, binary));

    CapturedLog().clear();
    EXPECT_EQ(OLSettings().serverUrl(), "");
    EXPECT_EQ(OLSettings().serverUrl(), "");
    EXPECT_EQ(Base::ReadFile(own + ".unreadable"), binary);
    EXPECT_FALSE(PI_Paths_FileExists(own));
    EXPECT_TRUE(PI_Paths_FileExists(shipped)) << "the install is not ours to change";
    EXPECT_THAT(CapturedLog(), testing::HasSubstr("moved to " + own + ".unreadable"));
    EXPECT_EQ(std::ranges::count(CapturedLog(), '\n'), 2) << CapturedLog();
}

TEST(OLReachability, ReadsTheFlags)
{
    using namespace Platform;
    const std::pair<uint32_t, int> cases[] = {
        {rfIsWWAN, 0},
        {rfReachable, 1},
        {rfReachable | rfIsWWAN, 2},
        {rfReachable | rfConnectionRequired, 0},
        {rfReachable | rfConnectionRequired | rfConnectionOnTraffic, 1},
        {rfReachable | rfConnectionRequired | rfConnectionOnDemand | rfInterventionRequired, 0},
    };
    for (const auto& [flags, status] : cases)
        EXPECT_EQ(OLReachability::networkStatusForFlags(flags), status) << flags;
}

TEST(OLReachability, ThisMachineIsReachableWhetherOrNotItAnswers)
{
    const Support::TemporaryContainer container;
    EXPECT_EQ(OLReachability::networkStatus(), OLReachability::notReachable);

    LocalUploadService::Configure("WebService", Support::LocalHttpServer::RefusedUrl());
    EXPECT_EQ(OLReachability::networkStatus(), OLReachability::reachableViaWiFi);
}

} // namespace
