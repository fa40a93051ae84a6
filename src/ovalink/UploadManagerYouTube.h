#pragma once

#include "ovalink/UploadManager.h"

/// Uploads to YouTube's upload feed: a multipart/related request with an Atom entry before the movie.
class UploadManagerYouTube : public UploadManager {
public:
    enum Access { accessPublic = 0, accessUnlisted = 1, accessPrivate = 2 };

    explicit UploadManagerYouTube(std::shared_ptr<const OLProvider> provider);

    /// A metadata part with a complete Atom entry.
    static std::string getFileMetadataWithTitle(const std::string& title, const std::string& description,
                                                const std::string& category, const std::string& keyWords,
                                                Access access);

    /// Takes the token and the user from the reply to a client login; answers whether there was a token.
    bool parseLoginResponse(const std::string& reply);

    /// The user whose feed receives the upload.
    const std::string& userId() const { return _userId; }
    void setUserId(std::string userId) { _userId = std::move(userId); }
    /// The developer key.
    const std::string& appToken() const { return _appToken; }

protected:
    std::string getUploadURL() const override;
    Platform::HttpHeaderFields getHttpHeaderFieldsForContentLength(uint64_t length) const override;
    std::string getMetadataSectionString() const override;
    OptionalText parseErrorReason(const std::string& reply) const override;
    std::vector<std::string> valuesInBody() const override;
    std::vector<std::string> secrets() const override;

private:
    static std::string metadataPart(const std::string& entry);

    std::string entry() const;

    std::string _userId = "default";
    const std::string _appToken;
};
