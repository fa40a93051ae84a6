#pragma once

#include "base/Container.h"
#include "support/TemporaryFolder.h"

namespace Support {

/// Opens an empty container, with empty settings, for one test. Afterwards the main queue is empty, the clock runs
/// and the container from before is open again.
class TemporaryContainer : public TemporaryFolder {
public:
    explicit TemporaryContainer(const std::string& bundle = Base::Container::InstalledBundle());
    ~TemporaryContainer();

private:
    std::string _previousRoot;
    std::string _previousBundle;
};

} // namespace Support
