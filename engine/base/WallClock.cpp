/*
 * Reads the time through one replaceable function, falling back to the system clock while that
 * function is empty.
 */
#include "engine/base/WallClock.h"

namespace engine {

namespace {
std::function<std::time_t()>& timeSource() {
    static std::function<std::time_t()> source;
    return source;
}
} // namespace

std::time_t currentTime() {
    auto& source = timeSource();
    return source ? source() : std::time(nullptr);
}

std::tm localNow() {
    std::time_t now = currentTime();
    std::tm result{};
    localtime_r(&now, &result);
    return result;
}

// mktime normalises the fields it is given; the by-value parameter keeps the caller's copy
// unchanged.
std::time_t makeCalendarTime(std::tm t) { return std::mktime(&t); }

void setTimeSource(std::function<std::time_t()> source) { timeSource() = std::move(source); }

} // namespace engine
