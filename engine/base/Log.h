#pragma once

#include <string>
#include <vector>

namespace engine {

/// Writes one diagnostic line to standard output (the player never sees these).
void logLine(const std::string& line);

/// Records a resource that could not be found; logs one line the first time each name is seen.
void reportMissingResource(const std::string& name);

/// Every distinct missing resource so far, in the order first seen.
const std::vector<std::string>& missingResources();

/// Clears the missing-resource record (tests and host restarts).
void clearMissingResources();

} // namespace engine
