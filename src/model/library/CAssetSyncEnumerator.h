#pragma once

#include "platform/library/PhotoLibrary.h"

namespace LibraryModel {

/// Looks an item up in the photo library for a caller that waits for the answer.
class CAssetSyncEnumerator {
public:
    /// Gets no item for a URL of something else than a photo or video.
    using ResultBlock = std::function<void(const std::optional<Platform::PhotoItem>&)>;
    using FailureBlock = std::function<void(const AV::Error&)>;

    /// Runs exactly one of the blocks, on the calling thread, before it returns.
    static void Execute(const std::string& url, const ResultBlock& resultBlock, const FailureBlock& failureBlock)
    {
        const Platform::PhotoLookup lookup = Platform::AssetForURL(url);
        if (lookup.error)
            failureBlock(*lookup.error);
        else
            resultBlock(lookup.item);
    }
};

} // namespace LibraryModel
