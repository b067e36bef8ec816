/*
 * Sends diagnostic lines to one process-wide output and keeps a list of missing resource names.
 * Logging and changing the sink take the same mutex, so a sink is never replaced in the middle of
 * a line. The missing-resource record pairs a set, which filters out repeats, with a vector that
 * keeps the first-seen order.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>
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

struct Output {
    std::mutex gate; // one line at a time, whichever thread logs
    LogSink sink;
};
Output& output() {
    static Output* out = new Output; // never destroyed: threads may log while the process exits
    return *out;
}
} // namespace

void logLine(const std::string& line) {
    Output& out = output();
    std::lock_guard lock(out.gate);
    if (out.sink) {
        // Runs with the gate held, so a sink must not log or set a sink itself.
        out.sink(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void setLogSink(LogSink sink) {
    Output& out = output();
    std::lock_guard lock(out.gate);
    out.sink = std::move(sink);
}

void reportMissingResource(const std::string& name) {
    auto& record = missingRecord();
    if (!record.seen.insert(name).second) return;
    record.inOrder.push_back(name);
    logLine("missing resource: " + name);
}

const std::vector<std::string>& missingResources() { return missingRecord().inOrder; }

void clearMissingResources() {
    missingRecord().seen.clear();
    missingRecord().inOrder.clear();
}

} // namespace engine
