#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Writes one diagnostic line (the player never sees these): to the host's sink when one is
/// installed, else to standard output. Any thread may log; lines never interleave.
void logLine(const std::string& line);

/// Where lines go instead of standard output (a phone's logger); empty restores standard
/// output. The sink is called with the line, without its newline, on the thread that logs.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

/// Records a resource that could not be found; logs one line the first time each name is seen.
void reportMissingResource(const std::string& name);

/// Every distinct missing resource so far, in the order first seen.
const std::vector<std::string>& missingResources();

/// Clears the missing-resource record (tests and host restarts).
void clearMissingResources();

} // namespace engine
