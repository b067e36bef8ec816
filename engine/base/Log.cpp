/*
 * Prints diagnostic lines and remembers missing resources twice: in a set that detects repeats and
 * in a list that keeps their order.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <set>

namespace engine {

namespace {
struct MissingRecord {
    std::set<std::string> seen;
    std::vector<std::string> inOrder;
};
MissingRecord& missingRecord() {
    static MissingRecord record;
    return record;
}
} // namespace

void logLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed per line, so that output is not left in the buffer if the program crashes.
    std::fflush(stdout);
}

void reportMissingResource(const std::string& name) {
    auto& record = missingRecord();
    if (!record.seen.insert(name).second) return;
    record.inOrder.push_back(name);
    logLine("missing resource: " + name);
}

const std::vector<std::string>& missingResources() { return missingRecord().inOrder; }

void clearMissingResources() {
    // Clear both together: a name left in seen would not be reported again.
    missingRecord().seen.clear();
    missingRecord().inOrder.clear();
}

} // namespace engine
