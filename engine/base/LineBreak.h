#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

namespace engine {

/// The code point at text[i] and the length of its UTF-8 sequence (U+FFFD and 1 when malformed).
std::pair<char32_t, size_t> decodeUtf8At(std::string_view text, size_t i);

/// Chinese, Japanese and full-width characters: a line may break before and after each one.
bool isIdeographic(char32_t c);

/// Whether a wrapped line may end with `before` and the next start with `after`: at a space, or
/// beside an ideograph, but never before a closing mark (，。！？」）...) nor after an opening one
/// (「（《“...), as Chinese typesetting wants.
bool mayBreakBetween(char32_t before, char32_t after);

} // namespace engine
