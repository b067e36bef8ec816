#pragma once

// What this process's resident memory is made of, from /proc/self/smaps and glibc's counts: to
// tell which part grew when a figure does.

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

/// Resident KiB by kind of mapping.
struct ResidentParts {
    long code = 0;      ///< the program and its libraries, code and data
    long fonts = 0;     ///< the font files' pages touched since they were last given back
    long heap = 0;      ///< glibc's main heap
    long heapFree = 0;  ///< free within glibc's heaps (of every thread), resident or not
    long anonymous = 0; ///< other anonymous memory: pictures' pixels, other threads' heaps, stacks
    long other = 0;     ///< every other mapping (other files, the stack, the kernel's)
};

inline bool isFontFile(const std::string& path) {
    for (const char* suffix : {".ttf", ".ttc", ".otf"})
        if (path.size() > 4 && path.compare(path.size() - 4, 4, suffix) == 0) return true;
    return false;
}

inline ResidentParts residentParts() {
    ResidentParts parts;
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::ifstream smaps("/proc/self/smaps");
    std::string line, path;
    long* part = &parts.other;
    while (std::getline(smaps, line)) {
        long kib = 0;
        if (std::sscanf(line.c_str(), "Rss: %ld kB", &kib) == 1) {
            *part += kib;
            continue;
        }
        // A mapping's first line: "start-end perms offset device inode [path]".
        if (line.find('-') >= line.find(' ')) continue;
        const size_t slash = line.find('/'), bracket = line.find('[');
        path = slash != std::string::npos     ? line.substr(slash)
               : bracket != std::string::npos ? line.substr(bracket)
                                              : "";
        const bool library = path.find(".so") != std::string::npos || path == program;
        part = path.empty()       ? &parts.anonymous
               : path == "[heap]" ? &parts.heap
               : isFontFile(path) ? &parts.fonts
               : library          ? &parts.code
                                  : &parts.other;
    }
#ifdef __GLIBC__
    parts.heapFree = long(mallinfo2().fordblks / 1024);
#endif
    return parts;
}

} // namespace bench
