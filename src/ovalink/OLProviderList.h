#pragma once

#include "ovalink/OLProvider.h"
#include "ovalink/OLProviderListDelegate.h"
#include "ovalink/OLSettings.h"
#include "ovalink/WebServiceSoapWrapper.h"

#include <map>
#include <memory>

/// The upload destinations on offer: the web service's newest list, or until it has answered the cached list or
/// the settings file's. Main thread only; it may be destroyed while an update is in flight.
class OLProviderList : private WebServiceSoapWrapperProtocol {
public:
    using Provider = std::shared_ptr<const OLProvider>;

    explicit OLProviderList(int category = 1, int capability = 4, int appId = 1, std::string appVersion = "1.0",
                            std::string cultureName = "en-US");

    size_t count() const { return _providerDictionary.size(); }
    /// Null when there is none.
    Provider providerForName(const std::string& name) const;
    /// In the order of their names; null past the end.
    Provider providerAtIndex(size_t index) const;
    std::vector<Provider> providerEnumerator() const;

    /// Answers whether the call is under way. Either way the delegate hears of it once: of a call that cannot
    /// start, before this returns. While a call is in flight, no second one is made.
    bool updateProviders();

    /// Replaces the list and answers whether it then holds a provider. What is no dictionary changes nothing.
    bool loadFromPlistDictionary(const Base::PropertyList& dictionary);
    Base::PropertyList saveToPlistDictionary() const;
    bool loadDefaultProviderList();
    bool loadCachedProviderList();
    void saveCachedProviderList();

    int category() const { return _category; }
    int capability() const { return _capability; }
    int appId() const { return _appId; }
    void setAppId(int appId) { _appId = appId; }
    const std::string& appVersion() const { return _appVersion; }
    void setAppVersion(std::string version) { _appVersion = std::move(version); }
    const std::string& cultureName() const { return _cultureName; }
    void setCultureName(std::string name) { _cultureName = std::move(name); }
    OLProviderListDelegate* delegate() const { return _delegate.get(); }
    void setDelegate(OLProviderListDelegate* delegate) { _delegate = delegate; }

private:
    void didReturnFromServiceCall(WebServiceSoapWrapper&, const std::string& function,
                                  const std::string& result) override;
    void didFailForServiceCall(WebServiceSoapWrapper&, const std::string& function, const OLError& error) override;

    void loadLastGoodList();
    bool parseProviderResults(const std::string& result);
    OLProvider newProvider() const { return {.culture = _cultureName, .appId = _appId}; }
    bool add(const OLProvider& provider);
    void finishUpdate(const std::optional<OLError>& error);

    std::map<std::string, Provider> _providerDictionary;
    /// The call in flight.
    std::shared_ptr<WebServiceSoapWrapper> _soapWrapper;
    OLSettings _settings;
    const int _category;
    const int _capability;
    int _appId;
    std::string _appVersion;
    std::string _cultureName;
    OLDelegate::Ref<OLProviderListDelegate> _delegate;
};
