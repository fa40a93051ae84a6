#pragma once

#include "ovalink/OLDelegate.h"
#include "ovalink/OLError.h"

#include <cstdint>
#include <optional>
#include <string>

class UploadManager;

/// How much of an upload's body has been handed to the connection.
struct UploadStatus {
    uint64_t UMUploadBytesWritten = 0;
    uint64_t UMUploadTotalBytes = 0;
};

/// Follows an `UploadManager` through its steps, on the main thread. It may let go of the manager in any call.
/// An error is given exactly when `ok` is false.
class UploadManagerDelegate : public OLDelegate {
public:
    virtual void didSetupUpload(UploadManager&, bool /*ok*/, const std::string& /*metadataUrl*/) {}
    virtual void didGetMetadata(UploadManager&, bool /*ok*/, const std::optional<OLError>&) {}
    virtual void uploadStatus(UploadManager&, const UploadStatus&) {}
    virtual void didFinishUpload(UploadManager&, bool /*ok*/, const std::optional<OLError>&) {}
};
