#pragma once

#include "model/library/PhotoReading.h"
#include "platform/library/ReadAhead.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace LibraryModel {

class Enumeration;

/// The photos of an update that are slow to read for their size (`Platform::PhotoItem::IsSlowToRead`). The update ends
/// without them, and each joins the catalogue, icon and all, as soon as it is read, so that a few such photos never
/// keep the user waiting for the many. Filled on the library queue while the update runs, then joined on the library's
/// slow lane.
class SlowPhotos {
public:
    using Readings = Platform::ReadAhead<Reading>;
    /// The category under which the browser lists a group, and the group's name.
    using Group = std::pair<std::string, std::string>;

    /// A group in which a photo was met: the photo gets the pairs (`key`, `group`) and (`shownUnder`, `group`).
    struct Membership {
        std::string key;
        std::string shownUnder;
        std::string group;
    };

    /// A photo that a pass leaves to be read later, by its index in the pass's readings.
    struct Photo {
        size_t index;
        std::string url;
        Membership membership;
    };

    /// Takes over what a pass leaves: `readings` has handed over all but `photos`, and hands those over in turn.
    void Keep(std::unique_ptr<Readings> readings, const std::vector<Photo>& photos);
    /// A later pass met a kept photo in one more group. False for a photo that is not kept.
    bool AddMembership(const std::string& url, Membership membership);

    std::vector<std::string> URLs() const;

    /// Slow lane only. Hands each photo to the run as soon as it is read, until the run is stopped, then lets go of
    /// the readers, which waits for a read under way.
    void Join(Enumeration& run);

private:
    struct Batch {
        std::unique_ptr<Readings> readings;
        std::map<size_t, std::string> urls; ///< By index in `readings`.
    };

    std::vector<Batch> _batches;
    std::map<std::string, std::vector<Membership>> _memberships; ///< By URL, of each photo kept.
};

} // namespace LibraryModel
