#pragma once

#include "base/Channel.h"
#include "platform/media/Error.h"
#include "platform/media/encoding/PacketStore.h"

#include <optional>

namespace AV {

/// How an encoder's thread ended, which the export reads once it has written every packet that came before.
struct EncodingEnd {
    bool isComplete = false;          ///< All that was asked for was encoded.
    std::optional<Error> sourceError; ///< The first source that could not be opened.
};

/// Packets from an encoder's thread to the export's, as many as come: the encoder never waits for the export.
using PacketChannel = Base::Channel<PacketPtr, EncodingEnd, PacketStore>;

} // namespace AV
