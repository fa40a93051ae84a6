#include "ovalink/WebServiceSoapWrapper.h"

#include "base/Log.h"
#include "base/Text.h"
#include "ovalink/OLSettings.h"
#include "ovalink/ReplyElement.h"
#include "ovalink/WireText.h"
#include "platform/net/HttpConnection.h"
#include "platform/net/SecureAddress.h"

#include <boost/format.hpp>

namespace {

/// 1 namespace, 2 user name, 3 password, 4 operation, 5 parameter lines.
constexpr const char* envelopeFormat = R"(<?xml version="1.0" encoding="utf-8"?>
<soap:Envelope xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/">
<soap:Header>
<AuthSoapHeader xmlns="%1%">
<UserName>%2%</UserName><Password>%3%</Password>
</AuthSoapHeader>
</soap:Header>
<soap:Body>
<%4% xmlns="%1%">
%5%</%4%>
</soap:Body>
</soap:Envelope>
)";

/// The result stands at a fixed place: Envelope, Body, response, result, each the first child of the one before.
std::optional<ReplyElement> resultElement(const ReplyElement& root, const std::string& function)
{
    if (root.name() != "Envelope")
        return std::nullopt;

    const auto body = root.firstChild();
    const auto response = body ? body->firstChild() : std::nullopt;
    const auto result = response ? response->firstChild() : std::nullopt;
    return result && result->name() == function + "Result" ? result : std::nullopt;
}

/// Some results arrive escaped twice. One that already reads as a document is left alone: what is escaped in it
/// is its own text.
std::string unescapedDocument(const std::string& result)
{
    if (Base::Trim(result).starts_with('<'))
        return result;
    return Base::ReplaceAll(Base::ReplaceAll(result, "&lt;", "<"), "&gt;", ">");
}

OLError callError(OLErrorCode code, const std::string& function)
{
    return OLError::errorWithCode(code, OLError::message(code) + ": " + function);
}

} // namespace

WebServiceSoapWrapper::WebServiceSoapWrapper(std::optional<std::string> endpoint,
                                             std::optional<std::string> soapNamespace)
{
    const OLSettings settings;
    _serviceEndpoint = endpoint.value_or(settings.textForSetting("ProductionWebService"));
    _soapNamespace = soapNamespace.value_or(settings.textForSetting("WebServiceNamespace"));
    _userName = settings.textForSetting("WebServiceUserName");
    _password = settings.textForSetting("WebServicePassword");
}

bool WebServiceSoapWrapper::callWebServiceFunction(const std::string& function,
                                                   const std::vector<SoapParameter>& parameters)
{
    if (_soapNamespace.empty())
        return false;

    _secrets = {_password};
    for (const SoapParameter& parameter : parameters) {
        if (parameter.isSecret)
            _secrets.push_back(parameter.value);
    }

    const std::string body = envelope(function, parameters);
    PI_LOG(AREA_PUBLISHING, LOG_DETAIL, "Web Service URL: %s", Platform::AddressForLog(_serviceEndpoint).c_str());
    PI_LOG(AREA_PUBLISHING, LOG_DETAIL, "callWebServiceFunction:\n%s", masked(body).c_str());
    if (post(function, body)) {
        _currentFunctionName = function;
        return true;
    }

    PI_LOG(AREA_PUBLISHING, LOG_WARN, "callWebServiceFunction: soapConnection is NULL");
    fail(function, OLError::errorWithCode(OLErrorCannotConnectToWebService));
    return false;
}

std::string WebServiceSoapWrapper::masked(const std::string& text) const
{
    return maskingSecrets(maskingElement(text, "AuthenticationToken"), _secrets);
}

std::string WebServiceSoapWrapper::envelope(const std::string& function,
                                            const std::vector<SoapParameter>& parameters) const
{
    std::string lines;
    for (const SoapParameter& parameter : parameters)
        lines += "<" + parameter.name + ">" + xmlEscaped(parameter.value) + "</" + parameter.name + ">\n";
    return str(boost::format(envelopeFormat) % xmlEscaped(_soapNamespace) % xmlEscaped(_userName)
               % xmlEscaped(_password) % function % lines);
}

bool WebServiceSoapWrapper::post(const std::string& function, const std::string& body)
{
    // The envelope carries the service's password, and the replies a provider's token.
    if (!Platform::IsSecureWebAddress(_serviceEndpoint)) {
        PI_LOG(AREA_PUBLISHING, LOG_ERROR, "callWebServiceFunction: refused %s, which is not an https address",
               Platform::AddressForLog(_serviceEndpoint).c_str());
        return false;
    }

    Platform::HttpRequest request;
    request.method = "POST";
    request.url = _serviceEndpoint;
    request.headerFields = {
        {"Content-Type", "text/xml; charset=utf-8"},
        {"SOAPAction", _soapNamespace + function},
        {"Content-Length", std::to_string(body.size())},
    };
    request.body = body;

    // The HTTP status does not count: a fault comes with 500, and what it is shows in the document.
    const auto didFinish = [self = shared_from_this(), function](const Platform::HttpResponse& response) {
        self->readReply(function, response.body);
        self->_currentFunctionName.clear();
    };
    const auto didFail = [self = shared_from_this(), function](const Platform::HttpFailure& failure) {
        PI_LOG(AREA_PUBLISHING, LOG_ERROR, "callWebServiceFunction: ERROR with soapConnection: %s",
               failure.description.c_str());
        self->fail(function, OLError::errorWithFailure(failure));
        self->_currentFunctionName.clear();
    };
    return Platform::HttpConnection::Start(request, {didFinish, didFail}).has_value();
}

void WebServiceSoapWrapper::readReply(const std::string& function, const std::string& soapData)
{
    PI_LOG(AREA_PUBLISHING, LOG_DETAIL, "callWebServiceFunction: %s DONE. Received Bytes: %zu", function.c_str(),
           soapData.size());

    const auto root = ReplyElement::parse(soapData);
    if (!root) {
        PI_LOG(AREA_PUBLISHING, LOG_ERROR, "callWebServiceFunction - Could not load XML document from SOAP string!!!");
        return fail(function, callError(OLErrorWebServiceSoapReturnInvalid, function));
    }
    const auto element = resultElement(*root, function);
    if (!element)
        return fail(function, callError(OLErrorWebServiceSoapWrapperError, function));

    const std::string result = unescapedDocument(element->text());
    PI_LOG(AREA_PUBLISHING, LOG_DETAIL, "callWebServiceFunction: %s result:\n%s", function.c_str(),
           masked(result).c_str());
    if (auto* receiver = delegate())
        receiver->didReturnFromServiceCall(*this, function, result);
}

void WebServiceSoapWrapper::fail(const std::string& function, const OLError& error)
{
    if (auto* receiver = delegate())
        receiver->didFailForServiceCall(*this, function, error);
}
