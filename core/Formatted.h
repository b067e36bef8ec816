#pragma once

#include <string>

/// The printf-style text of the format and its arguments, as long as it comes out.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
