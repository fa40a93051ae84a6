#pragma once

#include "platform/media/Composition.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

namespace AV {

/// Something to play: a composition or a plain file. It holds no decoder, so it is cheap to make and to
/// drop on any thread.
class PlayerItem {
public:
    explicit PlayerItem(Composition composition);
    /// The file is not opened before a player takes the item.
    explicit PlayerItem(std::string url);

    /// For a plain file, zero until the item has become a player's current one.
    MediaTime Duration() const;

    /// For a plain file the first call probes it.
    const Composition& GetComposition();

private:
    const std::string _url;
    std::once_flag _loading;
    std::atomic<bool> _isLoaded;
    Composition _composition; ///< Constant once `_isLoaded`.
};

} // namespace AV
