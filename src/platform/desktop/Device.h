#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Platform {

std::string ApplicationVersion();

/// One or two: the classes of machine that the application tells apart.
int ProcessorCount();

/// A bare code, such as "en".
std::string PreferredLanguage();

/// Always of the form "en_US".
std::string LocaleIdentifier();

struct ProcessMemory {
    int64_t residentBytes = 0;
    int64_t virtualBytes = 0;
};

/// On failure leaves the reason in errno.
std::optional<ProcessMemory> MemoryOfProcess();

} // namespace Platform
