#include "support/TemporaryContainer.h"

#include "base/Assert.h"
#include "base/Clock.h"
#include "base/Queue.h"

#include <filesystem>

namespace Support {

TemporaryContainer::TemporaryContainer(const std::string& bundle)
    : _previousRoot(Base::Container::Root())
{
    std::error_code ignored;
    _previousBundle = std::filesystem::read_symlink(Base::Container::Bundle(), ignored);

    std::string error;
    KIV_ASSERT(Base::Container::Open(Path(), bundle, error));
}

TemporaryContainer::~TemporaryContainer()
{
    Base::MainQueue().Clear();
    Base::Clock::SetFrozen(false);

    std::string error;
    KIV_ASSERT(Base::Container::Open(_previousRoot, _previousBundle, error));
}

} // namespace Support
