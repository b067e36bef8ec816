#pragma once

#include <string>

namespace testpaths {

/// The top of the source tree, ending in '/'.
std::string sourceDir();
/// The build tree the tests were configured in, ending in '/'.
std::string buildDir();
/// The built resources (what the game's search path points at), ending in '/'.
std::string resDir();
/// A new empty directory under the system's temporary directory, ending in '/'; it and its
/// contents are removed when the test program exits.
std::string freshTempDir();

} // namespace testpaths
