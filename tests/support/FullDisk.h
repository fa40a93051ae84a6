#pragma once

#include <csignal>
#include <sys/resource.h>

namespace Support {

/// While it lives no file of this process can grow beyond `bytes`, as on a full disk: writes past it fail.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &_usual);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, _usual.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &_usual); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit _usual{};
};

} // namespace Support
