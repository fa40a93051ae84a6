#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The one folder that holds all that Kiv writes: Documents, Library and a link to the installed bundle.
/// Shipped files are named through that link, so stored URLs survive moving either the install or the container.
/// Opened at start, before other threads run; read from any thread.
namespace Base::Container {

/// Makes the folders and renews the link. On failure says why in `error`.
[[nodiscard]] bool Open(const std::string& root, const std::string& bundle, std::string& error);

/// $XDG_DATA_HOME/kiv.
std::string DefaultRoot();

/// The bundle that belongs to the running executable.
std::string InstalledBundle();

std::string Root();
std::string Documents();
std::string Library();
std::string Preferences();
std::string Temporary();
std::string Bundle();

/// The path of a shipped file, given relative to the bundle; empty when there is none.
std::optional<std::string> FindInBundle(std::string_view name);

} // namespace Base::Container
