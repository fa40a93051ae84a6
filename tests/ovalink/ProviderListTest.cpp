#include "ovalink/OLProviderList.h"

#include "CapturedLog.h"
#include "base/Text.h"

#include "support/TemporaryContainer.h"
#include "support/Waiting.h"
#include "support/net/LocalUploadService.h"

#include <gmock/gmock.h>

namespace {

using Support::LocalUploadService;
using testing::ElementsAre;

struct Listener : OLProviderListDelegate {
    void didRetrieveProviderList(OLProviderList&, bool ok, const std::optional<OLError>& error) override
    {
        codes.push_back(ok ? 0 : error->code);
    }

    std::vector<int> codes;
};

/// The codes that the delegate is told, 0 for success.
std::vector<int> Update(OLProviderList& list)
{
    Listener listener;
    list.setDelegate(&listener);
    list.updateProviders();
    EXPECT_TRUE(Support::WaitUntil([&] { return !listener.codes.empty(); }));
    Support::RunMainQueue();
    return listener.codes;
}

std::vector<std::string> Names(const OLProviderList& list)
{
    std::vector<std::string> names;
    for (size_t index = 0; index < list.count(); ++index)
        names.push_back(list.providerAtIndex(index)->name);
    return names;
}

class ProviderList : public testing::Test {
protected:
    void Serve(const std::string& result)
    {
        service.serviceReplies["GetProviderList"] = LocalUploadService::SoapReply("GetProviderList", result);
    }

    Support::TemporaryContainer container;
    LocalUploadService service;
};

TEST(ShippedProviderList, NamesBothProvidersAndContactsNobody)
{
    const Support::TemporaryContainer container;
    OLProviderList list;
    Listener listener;
    list.setDelegate(&listener);

    EXPECT_FALSE(list.updateProviders());
    EXPECT_THAT(listener.codes, ElementsAre(OLErrorCannotConnectToWebService));
    EXPECT_THAT(Names(list), ElementsAre("Facebook", "YouTube"));
}

TEST_F(ProviderList, SendsTheExactEnvelope)
{
    OLProviderList list(1, 3, 90001, "1.0 <beta>", "de_ÖS");
    ASSERT_THAT(Update(list), ElementsAre(0));

    const auto call = service.Calls("GetProviderList").at(0);
    EXPECT_EQ(call.body,
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
              "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
              "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
              "<soap:Header>\n<AuthSoapHeader xmlns=\"urn:veskor:ovalink:\">\n"
              "<UserName>OvalinkApp</UserName><Password>QW516!TRB872K429</Password>\n"
              "</AuthSoapHeader>\n</soap:Header>\n<soap:Body>\n<GetProviderList xmlns=\"urn:veskor:ovalink:\">\n"
              "<ProductID>90001</ProductID>\n<VersionID>1.0 &lt;beta&gt;</VersionID>\n<CategoryID>1</CategoryID>\n"
              "<CapabilityID>3</CapabilityID>\n<LocaleCode>de_ÖS</LocaleCode>\n"
              "</GetProviderList>\n</soap:Body>\n</soap:Envelope>\n");
    EXPECT_EQ(call.method, "POST");
    EXPECT_EQ(call.headers.at("content-type"), "text/xml; charset=utf-8");
    EXPECT_EQ(call.headers.at("soapaction"), "urn:veskor:ovalink:GetProviderList");
    EXPECT_EQ(call.headers.at("content-length"), std::to_string(call.body.size()));
}

TEST_F(ProviderList, TheFetchedListReplacesTheDefaultAndOutlastsBadReplies)
{
    OLProviderList list;
    Serve("&lt;L&gt;<Provider><ID>7</ID><Name>Clips</Name><URL>https://clips.invalid/</URL></Provider>"
          "<Provider><Name>Homeless</Name></Provider><Other><Name>A</Name><URL>b</URL></Other>&lt;/L&gt;");
    EXPECT_THAT(Update(list), ElementsAre(0));
    EXPECT_THAT(Names(list), ElementsAre("Clips"));

    OLProviderList restarted(1, 1, 5, "1.0", "fr_GB");
    Serve("no list");
    EXPECT_THAT(Update(restarted), ElementsAre(OLErrorInvalidProviderList));
    ASSERT_THAT(Names(restarted), ElementsAre("Clips"));
    EXPECT_EQ(restarted.providerForName("Clips")->provId, 7);
    EXPECT_EQ(restarted.providerForName("Clips")->metadataUrlForTransaction("T", OLProvider::Parameters{{"a", "b+c"}}),
              "https://clips.invalid/?productId=5&locale=fr_GB&clienttoken=T&a=b%2Bc");

    Serve("<L/>");
    EXPECT_THAT(Update(restarted), ElementsAre(0));
    EXPECT_EQ(restarted.count(), 0u);
    EXPECT_THAT(Names(OLProviderList()), ElementsAre("Facebook", "YouTube"));
}

TEST_F(ProviderList, AFailedCallIsToldOnceAndKeepsTheList)
{
    const std::string body = "<Body><R><GetProviderListResult>&lt;L/&gt;</GetProviderListResult></R></Body>";
    const std::pair<std::string, int> cases[] = {
        {"", 101},
        {"<Envelope><Body><Fault><faultcode>Server</faultcode></Fault></Body></Envelope>", 102},
        {"<Envelope><Header/>" + body + "</Envelope>", 102},
        {"<Letter>" + body + "</Letter>", 102},
    };
    OLProviderList list;
    for (const auto& [reply, code] : cases) {
        service.serviceReplies["GetProviderList"] = {200, reply};
        EXPECT_THAT(Update(list), ElementsAre(code)) << reply;
        EXPECT_EQ(list.count(), 2u);
    }

    service.serviceReplies["GetProviderList"] = {500, "<Envelope>" + body + "</Envelope>"};
    EXPECT_THAT(Update(list), ElementsAre(0)) << "the status does not count";

    LocalUploadService::Configure("WebService", Support::LocalHttpServer::RefusedUrl());
    OLProviderList unreachable;
    EXPECT_THAT(Update(unreachable), ElementsAre(testing::Lt(0)));
}

TEST_F(ProviderList, ThePasswordGoesInTheClearOnlyToThisMachine)
{
    // This host is never asked for: the call is refused before any connection, and it would never resolve.
    CapturedLog().clear();
    LocalUploadService::Configure("WebService", "http://service.invalid/OvalinkWS/ClientService.asmx");
    OLProviderList list;
    Listener listener;
    list.setDelegate(&listener);
    EXPECT_FALSE(list.updateProviders());
    EXPECT_THAT(listener.codes, ElementsAre(OLErrorCannotConnectToWebService));
    EXPECT_THAT(CapturedLog(), testing::HasSubstr("refused http://service.invalid/OvalinkWS/ClientService.asmx"));
    EXPECT_THAT(CapturedLog(), testing::Not(testing::HasSubstr("DONE")));

    const Support::LocalHttpServer plain(
        [](const auto&) { return LocalUploadService::SoapReply("GetProviderList", "&lt;L/&gt;"); });
    for (const char* host : {"localhost", "127.0.0.1"}) {
        LocalUploadService::Configure("WebService", Base::ReplaceAll(plain.Url(), "127.0.0.1", host));
        OLProviderList local;
        EXPECT_THAT(Update(local), ElementsAre(0)) << host;
    }
    EXPECT_EQ(plain.Requests().size(), 2u);
}

} // namespace
