#pragma once

#include "base/MemoryStore.h"
#include "platform/media/encoding/MovieFile.h"
#include "platform/media/encoding/PacketSpool.h"

#include <optional>

namespace AV {

/// The packets that an encoder has handed over and the export has not written yet, oldest first, as a `Base::Channel`
/// keeps them: in memory where the export writes them as they come, in a spool beside the movie where they wait their
/// turn. A failure of the spool is the file's. One thread at a time.
class PacketStore {
public:
    /// Spooled beside `file` when `isSpooled`.
    PacketStore(MovieFile& file, bool isSpooled);

    /// False when the spool could not keep it.
    bool Push(PacketPtr packet);
    /// The oldest packet, of which there must be one. Null when the spool could not give it back.
    PacketPtr Pop();

private:
    MovieFile& _file;
    std::optional<PacketSpool> _spool;
    Base::MemoryStore<PacketPtr> _packets; ///< Those kept while there is no spool.
};

} // namespace AV
