#include "engine/base/WallClock.h"

#include <limits>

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

std::time_t makeCalendarTime(std::tm t) {
    if constexpr (sizeof(std::time_t) < 8) {
        // A 32-bit time (the browser's C library) holds the years 1902 to 2037 only, and mktime
        // wraps one outside them: such a date stays at the nearer end instead, so long ago stays
        // long ago (the never-set claim time reads as the year 1900).
        if (t.tm_year < 2) return std::numeric_limits<std::time_t>::min();
        if (t.tm_year > 137) return std::numeric_limits<std::time_t>::max();
    }
    return std::mktime(&t);
}

void setTimeSource(std::function<std::time_t()> source) { timeSource() = std::move(source); }

} // namespace engine
