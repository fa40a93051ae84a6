#include "ovalink/UploadManager.h"

#include "base/Log.h"
#include "base/URL.h"
#include "ovalink/UploadBody.h"
#include "platform/net/BoundStreamPair.h"

#include <boost/algorithm/string/predicate.hpp>

#include <cinttypes>

/// All that exists only while a movie is being sent. A retry starts from a new one and inherits nothing.
struct UploadManager::Upload {
    UploadBody body;
    std::shared_ptr<Platform::BoundStreamPair> streams;
    Platform::HttpConnection connection;
};

namespace {

constexpr std::chrono::seconds inactivityTimeout(120);

OLError fileError(const std::string& status)
{
    return OLError::errorWithCode(OLErrorUploadFailed, OLError::localized("CANNOT READ MOVIE"), status);
}

std::string listed(const Platform::HttpHeaderFields& fields)
{
    std::string text;
    for (const auto& [name, value] : fields)
        text += name + ": " + value + "\n";
    return text;
}

} // namespace

bool UploadManager::startUploadFile(const std::string& fileUrl)
{
    if (isSending())
        stopSendWithStatus("Cancelled");

    const std::optional<OLError> error = beginUpload(fileUrl);
    if (error)
        reportFinish(error);
    return !error;
}

void UploadManager::cancelUpload()
{
    if (isSending())
        finishUpload("Cancelled", OLError::errorWithCode(OLErrorUserCancelled));
}

std::optional<OLError> UploadManager::beginUpload(const std::string& fileUrl)
{
    if (authToken().value_or("").empty())
        return OLError::errorWithCode(OLErrorNotLoggedIn);

    _videoFileName = fileUrl.substr(fileUrl.rfind('/') + 1);
    const std::string prefix = getMetadataSectionString() + getFileHeaderString(_videoFileName);
    auto body = UploadBody::open(prefix, PI_Paths_FileURLToPath(fileUrl).value_or(""), getFileTrailerString());
    if (!body) {
        PI_LOG(AREA_PUBLISHING, LOG_ERROR, "producer stream error %s", fileUrl.c_str());
        return fileError("Stream open error");
    }
    PI_LOG(AREA_PUBLISHING, LOG_INFO, "uploadFile - File:%s, size %" PRIu64 " bytes", _videoFileName.c_str(),
           body->fileSize());

    const Platform::HttpRequest request = uploadRequest(body->length());
    PI_LOG(AREA_PUBLISHING, LOG_DETAIL, "URL: %s", request.url.c_str());
    PI_LOG(AREA_PUBLISHING, LOG_DETAIL, "Prefix:\n%s", masked(prefix).c_str());
    PI_LOG(AREA_PUBLISHING, LOG_DETAIL, "HTTP Headers:\n%s", masked(listed(request.headerFields)).c_str());
    if (!Platform::AreSafeHeaderFields(request.headerFields) || !fitsIntoParts())
        return OLError::errorWithCode(OLErrorInvalidMetadata);

    // Stopping, which the destructor does too, silences the connection and the producer: `this` outlives both.
    const auto connection =
        Platform::HttpConnection::Start(request, {std::bind_front(&UploadManager::connectionDidFinish, this),
                                                  std::bind_front(&UploadManager::connectionDidFail, this)});
    if (!connection)
        return OLError::errorWithCode(OLErrorCannotConnectToWebService);

    _upload = std::make_shared<Upload>(Upload{std::move(*body), request.bodyStream, *connection});
    _upload->streams->OpenProducer([this] { writeBody(); });
    return std::nullopt;
}

Platform::HttpRequest UploadManager::uploadRequest(uint64_t bodyLength) const
{
    Platform::HttpRequest request;
    request.method = "POST";
    request.url = getUploadURL();
    request.headerFields = getHttpHeaderFieldsForContentLength(bodyLength);
    request.bodyStream = Platform::BoundStreamPair::Create(UploadBody::pieceSize);
    request.inactivityTimeout = inactivityTimeout;
    return request;
}

/// Whether no outside value can end its part of the body, or its line of the file's header, ahead of time.
bool UploadManager::fitsIntoParts() const
{
    const auto holdsBoundary = [](const std::string& value) { return boost::contains(value, "--" + boundaryString); };
    return _videoFileName.find_first_of("\r\n\"") == std::string::npos
           && std::ranges::none_of(valuesInBody(), holdsBoundary);
}

std::string UploadManager::secureUrl(const std::string& hostSetting, const std::string& path) const
{
    const std::string host = _settings.textForSetting(hostSetting);
    return host.empty() ? "" : "https://" + host + path;
}

std::string UploadManager::getContentType(const std::string& fileName)
{
    if (boost::iends_with(fileName, ".m4v") || boost::iends_with(fileName, ".mp4"))
        return "mp4";
    return boost::iends_with(fileName, ".mov") ? "quicktime" : "unknown";
}

std::string UploadManager::getFileHeaderString(const std::string& fileName) const
{
    return "--" + boundaryString + "\r\nContent-Type: video/" + getContentType(fileName)
           + "\r\nContent-Transfer-Encoding: binary\r\n\r\n";
}

std::string UploadManager::getFileTrailerString() const
{
    return "\r\n--" + boundaryString + "--\r\n";
}

void UploadManager::writeBody()
{
    UploadBody& body = _upload->body;
    const auto piece = body.pending();
    if (!piece)
        return finishUpload("File read error", fileError("File read error"));
    if (piece->empty())
        return _upload->streams->CloseProducer();

    const size_t count = _upload->streams->Write(*piece);
    if (count == 0) {
        const char* status = "Network write error";
        return finishUpload(status, OLError::errorWithFailure({Platform::HttpFailure::connectionLost, status}));
    }

    body.advance(count);
    PI_LOG(AREA_PUBLISHING, LOG_DETAIL, "Bytes written: %" PRIu64 " of %" PRIu64, body.bytesWritten(), body.length());
    if (auto* receiver = delegate())
        receiver->uploadStatus(*shared_from_this(), {body.bytesWritten(), body.length()});
}

void UploadManager::connectionDidFinish(const Platform::HttpResponse& response)
{
    PI_LOG(AREA_PUBLISHING, LOG_INFO, "%s Upload DONE. Received Bytes: %zu", providerName(), response.body.size());
    PI_LOG(AREA_PUBLISHING, LOG_DETAIL, "%s Upload response:\n%s", providerName(), masked(response.body).c_str());

    const std::optional<OLError> uploadError = uploadErrorIn(response);
    if (uploadError) {
        PI_LOG(AREA_PUBLISHING, LOG_ERROR, "Upload Response Error: %s", uploadError->localizedDescription.c_str());
    } else {
        PI_LOG(AREA_PUBLISHING, LOG_INFO, "Upload Response OK.");
        parseUploadResponse(response.body);
    }

    const auto keepAlive = shared_from_this();
    finishUpload(uploadError ? uploadError->localizedDescription : "Complete", uploadError);
    releaseUploadTransaction();
}

std::optional<OLError> UploadManager::uploadErrorIn(const Platform::HttpResponse& response) const
{
    // A provider may refuse with a good status, and success would have the caller delete the movie.
    OptionalText reason = parseErrorReason(response.body);
    if (response.IsSuccess() && !reason)
        return std::nullopt;

    // Providers quote a token that they reject, and callers log the reason.
    if (reason)
        reason = masked(*reason);
    const std::string description = OLError::message(OLErrorUploadFailed) + ": (" + std::to_string(response.status)
                                    + ") " + Platform::HttpStatusText(response.status);
    return OLError::errorWithCode(OLErrorUploadFailed, description, reason);
}

void UploadManager::connectionDidFail(const Platform::HttpFailure& failure)
{
    PI_LOG(AREA_PUBLISHING, LOG_ERROR, "%s Upload: connection error", providerName());
    finishUpload("Connection failed", OLError::errorWithFailure(failure));
}

void UploadManager::stopSendWithStatus(const std::string& status)
{
    _upload->connection.Cancel();
    _upload->streams->CloseProducer();
    _upload.reset();
    PI_LOG(AREA_PUBLISHING, LOG_INFO, "Send stopped - status: %s", status.c_str());
}

void UploadManager::finishUpload(const std::string& status, const std::optional<OLError>& error)
{
    stopSendWithStatus(status);
    reportFinish(error);
}

void UploadManager::reportFinish(const std::optional<OLError>& error)
{
    if (auto* receiver = delegate())
        receiver->didFinishUpload(*shared_from_this(), !error, error);
}

const char* UploadManager::providerName() const
{
    return _uploadProvider ? _uploadProvider->name.c_str() : "";
}
