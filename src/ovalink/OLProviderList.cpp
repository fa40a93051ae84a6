#include "ovalink/OLProviderList.h"

#include "base/Log.h"
#include "base/Text.h"
#include "ovalink/ReplyElement.h"

namespace {

constexpr const char* cachedListKey = "ProviderList";

OLProvider filledFrom(const ReplyElement& element, OLProvider provider)
{
    for (const ReplyElement& field : element.children()) {
        if (field.name() == "ID")
            provider.provId = static_cast<int>(Base::LeadingInteger(field.text()));
        else if (field.name() == "Name")
            provider.name = field.text();
        else if (field.name() == "Desc")
            provider.description = field.text();
        else if (field.name() == "URL")
            provider.url = field.text();
    }
    return provider;
}

} // namespace

OLProviderList::OLProviderList(int category, int capability, int appId, std::string appVersion, std::string cultureName)
    : _category(category)
    , _capability(capability)
    , _appId(appId)
    , _appVersion(std::move(appVersion))
    , _cultureName(std::move(cultureName))
{
    loadLastGoodList();
}

OLProviderList::Provider OLProviderList::providerForName(const std::string& name) const
{
    const auto entry = _providerDictionary.find(name);
    return entry != _providerDictionary.end() ? entry->second : nullptr;
}

OLProviderList::Provider OLProviderList::providerAtIndex(size_t index) const
{
    return index < count() ? providerEnumerator()[index] : nullptr;
}

std::vector<OLProviderList::Provider> OLProviderList::providerEnumerator() const
{
    std::vector<Provider> providers;
    for (const auto& [name, provider] : _providerDictionary)
        providers.push_back(provider);
    return providers;
}

bool OLProviderList::updateProviders()
{
    if (_soapWrapper)
        return true;

    const std::vector<SoapParameter> parameters = {
        {"ProductID", std::to_string(_appId)},
        {"VersionID", _appVersion},
        {"CategoryID", std::to_string(_category)},
        {"CapabilityID", std::to_string(_capability)},
        {"LocaleCode", _cultureName},
    };

    // The wrapper gets its delegate only once the call is under way, or one that cannot start would be told twice.
    const auto wrapper = std::make_shared<WebServiceSoapWrapper>(_settings.serverUrl());
    if (!wrapper->callWebServiceFunction("GetProviderList", parameters)) {
        finishUpdate(OLError::errorWithCode(OLErrorCannotConnectToWebService));
        return false;
    }
    wrapper->setDelegate(this);
    _soapWrapper = wrapper;
    PI_LOG(AREA_PUBLISHING, LOG_INFO, "updateProviders: SOAP call initiated");
    return true;
}

void OLProviderList::didReturnFromServiceCall(WebServiceSoapWrapper&, const std::string&, const std::string& result)
{
    if (!parseProviderResults(result)) {
        loadLastGoodList();
        return finishUpdate(OLError::errorWithCode(OLErrorInvalidProviderList));
    }

    PI_LOG(AREA_PUBLISHING, LOG_INFO, "updateProviders succeeded!");
    saveCachedProviderList();
    finishUpdate(std::nullopt);
}

void OLProviderList::didFailForServiceCall(WebServiceSoapWrapper&, const std::string&, const OLError& error)
{
    PI_LOG(AREA_PUBLISHING, LOG_ERROR, "updateProviders: ERROR with SOAP call");
    finishUpdate(error);
}

void OLProviderList::finishUpdate(const std::optional<OLError>& error)
{
    _soapWrapper.reset();
    if (auto* receiver = delegate())
        receiver->didRetrieveProviderList(*this, !error, error);
}

bool OLProviderList::parseProviderResults(const std::string& result)
{
    _providerDictionary.clear();
    const auto root = ReplyElement::parse(result);
    if (!root) {
        PI_LOG(AREA_PUBLISHING, LOG_ERROR, "parseProviderResults - Could not load XML document from result string!!!");
        return false;
    }

    for (const ReplyElement& element : root->children()) {
        if (element.name() != "Provider")
            continue;
        if (const OLProvider provider = filledFrom(element, newProvider()); add(provider))
            PI_LOG(AREA_PUBLISHING, LOG_INFO, "parseProviderResults - Added %s", provider.name.c_str());
    }
    return true;
}

bool OLProviderList::add(const OLProvider& provider)
{
    if (provider.name.empty() || provider.url.empty())
        return false;

    _providerDictionary[provider.name] = std::make_shared<OLProvider>(provider);
    return true;
}

bool OLProviderList::loadFromPlistDictionary(const Base::PropertyList& dictionary)
{
    if (!dictionary.GetIf<Base::PropertyList::Dictionary>())
        return false;

    _providerDictionary.clear();
    for (const auto& [name, stored] : dictionary.AsDictionary()) {
        OLProvider provider = newProvider();
        provider.loadFromPlistDictionary(stored);
        add(provider);
    }
    return count() > 0;
}

Base::PropertyList OLProviderList::saveToPlistDictionary() const
{
    Base::PropertyList::Dictionary dictionary;
    for (const auto& [name, provider] : _providerDictionary)
        dictionary[name] = provider->saveToPlistDictionary();
    return dictionary;
}

void OLProviderList::loadLastGoodList()
{
    if (!loadCachedProviderList())
        loadDefaultProviderList();
}

bool OLProviderList::loadDefaultProviderList()
{
    const bool loaded = loadFromPlistDictionary(_settings.objectForSetting("DefaultProviderList"));
    if (loaded)
        PI_LOG(AREA_PUBLISHING, LOG_INFO, "OLProviderList: default provider list loaded");
    return loaded;
}

bool OLProviderList::loadCachedProviderList()
{
    const bool loaded = loadFromPlistDictionary(_settings.objectForKey(cachedListKey));
    if (loaded)
        PI_LOG(AREA_PUBLISHING, LOG_INFO, "OLProviderList: cached provider list loaded");
    return loaded;
}

void OLProviderList::saveCachedProviderList()
{
    _settings.setObject(saveToPlistDictionary(), cachedListKey);
    PI_LOG(AREA_PUBLISHING, LOG_INFO, "OLProviderList: provider list cached");
}
