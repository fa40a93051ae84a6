#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

/// What the command line asks for. It is read before there is a display, so that help needs none.
struct Options {
    static const char* usage();

    /// `arguments` are without the program's name. Empty, with the reason in `error`, for a wrong one.
    static std::optional<Options> parse(std::span<const std::string> arguments, std::string& error);

    /// Absolute paths. With no media folders, the user's own are meant.
    std::string home;
    std::vector<std::string> media;
    bool phone = false;
    bool help = false;
    bool version = false;
};
