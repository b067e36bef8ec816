/*
 * Gives the tests their directories, from paths fixed at build time or made on request, in a form
 * to which a file name can be appended directly.
 */
#include "tests/support/TestPaths.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace testpaths {

namespace {
std::string withSeparator(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// Removes the directories made by freshTempDir() when the program ends.
struct TempDirs {
    std::vector<std::filesystem::path> made;
    ~TempDirs() {
        std::error_code ignored;
        for (const auto& dir : made)
            std::filesystem::remove_all(dir, ignored);
    }
};
} // namespace

std::string sourceDir() { return withSeparator(CINNABAR_SOURCE_DIR); }

std::string buildDir() { return withSeparator(CINNABAR_BUILD_DIR); }

std::string resDir() { return withSeparator(CINNABAR_RES_DIR); }

std::string freshTempDir() {
    // Made at the first call and destroyed at normal program exit, which is when the directories
    // go.
    static TempDirs dirs;
    std::string pattern = (std::filesystem::temp_directory_path() / "cinnabar-test-XXXXXX").string();
    // mkdtemp() writes the name it chose over the X's in place, so pattern is the real path from
    // here on.
    if (!mkdtemp(pattern.data())) std::abort();
    dirs.made.emplace_back(pattern);
    return withSeparator(pattern);
}

} // namespace testpaths
