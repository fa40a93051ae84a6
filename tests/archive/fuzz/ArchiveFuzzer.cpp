#include "archive/fuzz/ArchiveFuzzer.h"

#include "archive/ArchiveCheck.h"
#include "base/Assert.h"

#include <sys/mman.h>
#include <unistd.h>

int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int file = memfd_create("archive", 0);
    KIV_ASSERT(write(file, data, size) == static_cast<ssize_t>(size));

    std::string error;
    const bool passed = ArchiveModel::CheckArchive("/proc/self/fd/" + std::to_string(file), error);
    KIV_ASSERT(passed == error.empty());
    close(file);

    ArchiveModel::ValidateManifest({{1, 1}}, {reinterpret_cast<const char*>(data), size}, error);
    return 0;
}
