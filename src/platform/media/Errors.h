#pragma once

#include "platform/media/Error.h"

#include <string>

// The wording of the engine's failures. `name` is a path or URL, of which the user sees the last part.

namespace AV::Errors {

Error NotFound(const std::string& name);
Error Unreadable(const std::string& name);
Error TooLarge(const std::string& name);
Error NotSupported(const std::string& name);
Error NoPicture(const std::string& name);
Error NoSound(const std::string& name);
Error NothingToExport();
/// `code` is a negative FFmpeg error code.
Error CannotWrite(const std::string& name, int code);

/// Hands `error` to a caller who asked for it.
inline void Report(Error* destination, Error error)
{
    if (destination)
        *destination = std::move(error);
}

} // namespace AV::Errors
