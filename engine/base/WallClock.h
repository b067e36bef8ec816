#pragma once

#include <ctime>
#include <functional>

namespace engine {

/// The current calendar time as the game sees it (the host or a test may replace the source).
std::time_t currentTime();
/// Local broken-down time of the current time.
std::tm localNow();
/// Broken-down local time back to calendar time (mktime).
std::time_t makeCalendarTime(std::tm t);
/// Replaces the time source; an empty function restores the system clock.
void setTimeSource(std::function<std::time_t()> source);

} // namespace engine
