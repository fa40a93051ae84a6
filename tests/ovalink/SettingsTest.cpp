#include "ovalink/OLSettings.h"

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
