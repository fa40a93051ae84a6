#pragma once

#include <string>

namespace AV {

/// Why something failed, in words that can be shown to the user.
struct Error {
    std::string description; ///< What happened.
    std::string suggestion;  ///< What to do about it.
};

} // namespace AV
