#pragma once

#include "ovalink/OLDelegate.h"
#include "ovalink/OLError.h"
#include "ovalink/SoapParameter.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class WebServiceSoapWrapper;

/// Receives the outcome of a web service call, on the main thread.
class WebServiceSoapWrapperProtocol : public OLDelegate {
public:
    virtual void didReturnFromServiceCall(WebServiceSoapWrapper& wrapper, const std::string& function,
                                          const std::string& result) = 0;
    virtual void didFailForServiceCall(WebServiceSoapWrapper& wrapper, const std::string& function,
                                       const OLError& error) = 0;
};

/// One SOAP 1.1 call of the upload web service. Main thread only. Make it with `std::make_shared`: a call in flight
/// keeps its wrapper alive, so the caller may let go of it at any time, also from inside a callback.
class WebServiceSoapWrapper : public std::enable_shared_from_this<WebServiceSoapWrapper> {
public:
    /// What is not given is the settings file's: the production endpoint and the service's own namespace.
    explicit WebServiceSoapWrapper(std::optional<std::string> endpoint = {},
                                   std::optional<std::string> soapNamespace = {});

    /// Answers whether the call is under way; the delegate then hears of it exactly once, later. When no connection
    /// can be made it hears of that before this returns, and without a namespace it hears nothing.
    bool callWebServiceFunction(const std::string& function, const std::vector<SoapParameter>& parameters);

    /// `text` without the password, the call's secret parameters or an authentication token, fit for the log.
    std::string masked(const std::string& text) const;

    const std::string& soapNamespace() const { return _soapNamespace; }
    const std::string& serviceEndpoint() const { return _serviceEndpoint; }
    /// Empty when idle.
    const std::string& currentFunctionName() const { return _currentFunctionName; }

    WebServiceSoapWrapperProtocol* delegate() const { return _delegate.get(); }
    void setDelegate(WebServiceSoapWrapperProtocol* delegate) { _delegate = delegate; }

private:
    std::string envelope(const std::string& function, const std::vector<SoapParameter>& parameters) const;
    bool post(const std::string& function, const std::string& body);
    void readReply(const std::string& function, const std::string& soapData);
    void fail(const std::string& function, const OLError& error);

    std::string _soapNamespace;
    std::string _serviceEndpoint;
    std::string _userName;
    std::string _password;
    std::string _currentFunctionName;
    /// The values of the current call that the log must not show.
    std::vector<std::string> _secrets;
    OLDelegate::Ref<WebServiceSoapWrapperProtocol> _delegate;
};
