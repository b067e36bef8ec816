#pragma once

#include "engine/base/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The command line of the desktop program.
struct HostOptions {
    /// Resource directory; empty = the resources installed or built with the program.
    std::string resDir;
    /// Writable directory for saves and settings; empty = the user's data directory.
    std::string dataDir;
    /// The frame size the game sees, in pixels.
    engine::Size frame{640, 960};
    std::optional<uint32_t> seed;
    bool headless = false;
    /// Automation script to run; empty = none.
    std::string script;
    bool help = false;
    bool version = false;

    /// Reads the arguments after the program name; on a bad one, empty and error says why.
    static std::optional<HostOptions> parse(const std::vector<std::string>& args, std::string& error);
    /// The --help text.
    static std::string usage();
    /// The --version text.
    static std::string versionText();
};
