#pragma once

#include "ovalink/UploadManager.h"

/// Uploads to Facebook's "video.upload" method: a multipart/form-data request with form fields before the movie.
class UploadManagerFacebook : public UploadManager {
public:
    explicit UploadManagerFacebook(std::shared_ptr<const OLProvider> provider);

    /// Percent-escaped, the reserved characters included.
    static std::string escapedParamValueString(const std::string& text);

    const std::string& appId() const { return _appId; }

protected:
    std::string getUploadURL() const override;
    Platform::HttpHeaderFields getHttpHeaderFieldsForContentLength(uint64_t length) const override;
    std::string getMetadataSectionString() const override;
    std::string getFileHeaderString(const std::string& fileName) const override;
    OptionalText parseErrorReason(const std::string& reply) const override;
    std::vector<std::string> valuesInBody() const override;

private:
    struct FormField {
        const char* name;
        OptionalText value;
    };

    /// In the order sent. Those without a value are left out of the request.
    std::vector<FormField> formFields() const;

    const std::string _appId;
};
