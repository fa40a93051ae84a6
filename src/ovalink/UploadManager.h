#pragma once

#include "ovalink/OLProvider.h"
#include "ovalink/OLSettings.h"
#include "ovalink/UploadManagerDelegate.h"
#include "ovalink/UploadMetadata.h"
#include "ovalink/WebServiceSoapWrapper.h"
#include "platform/net/HttpConnection.h"

#include <memory>

/// Carries one upload to one provider: opens a transaction and names its setup page, fetches what the user chose
/// there, streams the movie, and releases the transaction. A subclass knows its provider's request and replies.
///
/// Main thread only. Always held by `std::shared_ptr`; destroying it breaks off an upload without a report.
class UploadManager : public std::enable_shared_from_this<UploadManager>, private WebServiceSoapWrapperProtocol {
public:
    using OptionalText = std::optional<std::string>;

    /// Null for a provider that the library cannot upload to.
    static std::shared_ptr<UploadManager> uploadManagerForProvider(std::shared_ptr<const OLProvider> provider);

    ~UploadManager() override;

    /// Offers the format and privacy of the provider's last upload again.
    void preloadLastMetadata();
    /// Makes no network call: the delegate has its `didSetupUpload` before this returns.
    bool setupUploadTransaction();
    /// Answers whether the call is under way. It ends in `didGetMetadata`, also when no connection can be made.
    bool getUploadMetadata();
    /// The setup page's parameters that have a value.
    OLProvider::Parameters getMetadataRequestParameters() const;
    /// Answers whether the call is under way. It is carried through even if the manager is destroyed.
    bool releaseUploadTransaction();

    /// Answers whether the upload started. Either way it ends in exactly one `didFinishUpload`, which for an upload
    /// that did not start comes before this returns. A call while another upload is being sent replaces that one.
    bool startUploadFile(const std::string& fileUrl);
    void cancelUpload();
    bool isSending() const { return _upload != nullptr; }

    /// What stands between `name`, in any letter case, and the next line feed.
    static OptionalText parseString(const std::string& text, const std::string& name);
    /// The subtype of "video/" for a file name.
    static std::string getContentType(const std::string& fileName);

    UploadManagerDelegate* delegate() const { return _delegate.get(); }
    void setDelegate(UploadManagerDelegate* delegate) { _delegate = delegate; }
    const std::shared_ptr<const OLProvider>& uploadProvider() const { return _uploadProvider; }
    const OptionalText& transactionToken() const { return _transactionToken; }

    const OptionalText& authToken() const { return _metadata.authToken; }
    void setAuthToken(OptionalText token) { _metadata.authToken = std::move(token); }
    const OptionalText& uploadTitle() const { return _metadata.title; }
    void setUploadTitle(OptionalText title) { _metadata.title = std::move(title); }
    const OptionalText& uploadDescription() const { return _metadata.description; }
    void setUploadDescription(OptionalText description) { _metadata.description = std::move(description); }
    const OptionalText& uploadPrivacy() const { return _metadata.privacy; }
    void setUploadPrivacy(OptionalText privacy) { _metadata.privacy = std::move(privacy); }
    const OptionalText& uploadFormatDescription() const { return _metadata.format; }
    void setUploadFormatDescription(OptionalText format) { _metadata.format = std::move(format); }
    const std::vector<std::string>& formatList() const { return _formatList; }
    void setFormatList(std::vector<std::string> formats) { _formatList = std::move(formats); }

    /// The provider's limits; unset when the service's metadata names none.
    std::optional<uint64_t> maxFileSize() const { return _metadata.maxFileSize; }
    std::optional<uint32_t> maxFileLengthInMinutes() const { return _metadata.maxFileLengthInMinutes; }

    /// The uploaded movie's address, where a subclass learns it from the provider's reply.
    const OptionalText& uploadPlaybackUrl() const { return _uploadPlaybackUrl; }

protected:
    static inline const std::string boundaryString = "9cac51f69c4a83e";

    explicit UploadManager(std::shared_ptr<const OLProvider> provider = nullptr);

    virtual std::string getUploadURL() const { return {}; }
    virtual Platform::HttpHeaderFields getHttpHeaderFieldsForContentLength(uint64_t) const { return {}; }
    /// The parts of the body that come before the file's.
    virtual std::string getMetadataSectionString() const { return {}; }
    virtual std::string getFileHeaderString(const std::string& fileName) const;
    virtual bool parseUploadResponse(const std::string&) { return false; }
    /// Why the provider refused the upload; unset when the reply is not an error reply.
    virtual OptionalText parseErrorReason(const std::string&) const { return std::nullopt; }
    /// The outside values that the metadata section holds; none of them may hold the boundary line.
    virtual std::vector<std::string> valuesInBody() const { return {}; }
    /// The values that the log must not show.
    virtual std::vector<std::string> secrets() const;

    const OLSettings& settings() const { return _settings; }
    const OptionalText& formattedMetadata() const { return _metadata.formattedMetadata; }
    const std::string& videoFileName() const { return _videoFileName; }
    void setUploadPlaybackUrl(OptionalText url) { _uploadPlaybackUrl = std::move(url); }
    std::string masked(const std::string& text) const;
    /// The address of `path` on the host that a setting names, which is none while the setting is empty.
    std::string secureUrl(const std::string& hostSetting, const std::string& path) const;

private:
    struct Upload;

    // The transaction
    OLProvider::SetupValues setupValues() const;
    bool callWithClientToken(const std::string& function, const std::string& token);
    void didReturnFromServiceCall(WebServiceSoapWrapper&, const std::string& function,
                                  const std::string& result) override;
    void didFailForServiceCall(WebServiceSoapWrapper&, const std::string& function, const OLError& error) override;
    void adoptMetadata(UploadMetadata metadata);
    void reportMetadata(const std::optional<OLError>& error);

    // Sending
    std::optional<OLError> beginUpload(const std::string& fileUrl);
    Platform::HttpRequest uploadRequest(uint64_t bodyLength) const;
    bool fitsIntoParts() const;
    std::string getFileTrailerString() const;
    void writeBody();
    void connectionDidFinish(const Platform::HttpResponse& response);
    void connectionDidFail(const Platform::HttpFailure& failure);
    std::optional<OLError> uploadErrorIn(const Platform::HttpResponse& response) const;
    void stopSendWithStatus(const std::string& status);
    void finishUpload(const std::string& status, const std::optional<OLError>& error);
    void reportFinish(const std::optional<OLError>& error);
    const char* providerName() const;

    std::shared_ptr<const OLProvider> _uploadProvider;
    OLDelegate::Ref<UploadManagerDelegate> _delegate;
    OLSettings _settings;
    OptionalText _transactionToken;
    UploadMetadata _metadata;
    std::vector<std::string> _formatList;
    OptionalText _uploadPlaybackUrl;
    /// The last path component of the movie's URL, still percent-escaped.
    std::string _videoFileName;
    /// Present while sending.
    std::shared_ptr<Upload> _upload;
};
