#pragma once

#include <string>

/// One named argument of a web service call.
struct SoapParameter {
    std::string name;
    std::string value;
    /// Kept out of the log.
    bool isSecret = false;
};
