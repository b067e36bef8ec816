/*
 * Decodes UTF-8 one code point at a time and decides whether a line may wrap between two
 * neighbours. Nothing is kept between calls.
 */
#include "engine/base/LineBreak.h"

#include <cstdint>

namespace engine {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Full-width and ASCII punctuation that must not start a line, and that must not end one.
constexpr std::u32string_view kClosingMarks = U"，。！？；：、」』）》〉】〕〗”’…‥·％．］｝～"
                                              U",.!?;:)]}%";
constexpr std::u32string_view kOpeningMarks = U"「『（《〈【〔〖“‘［｛＄￥"
                                              U"([{$";

bool isIn(std::u32string_view marks, char32_t c) { return marks.find(c) != std::u32string_view::npos; }
} // namespace

// i must be less than text.size(), as the lead byte is read unchecked.
std::pair<char32_t, size_t> decodeUtf8At(std::string_view text, size_t i) {
    auto byte = [&](size_t k) { return uint8_t(text[k]); };
    uint8_t lead = byte(i);
    if (lead < 0x80) return {lead, 1};
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // A length of 1 moves the caller past just the bad byte, so decoding can pick up at the next
    // one.
    if (length == 0 || lead > 0xF4 || i + length > text.size()) return {kReplacement, 1};
    char32_t c = lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return {kReplacement, 1};
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    return {c, length};
}

bool isIdeographic(char32_t c) { return c >= 0x2E80; }

bool mayBreakBetween(char32_t before, char32_t after) {
    // Must come first: full-width marks such as ， also count as ideographic and would otherwise
    // allow the break.
    if (isIn(kClosingMarks, after) || isIn(kOpeningMarks, before)) return false;
    return after == ' ' || isIdeographic(after) || isIdeographic(before);
}

} // namespace engine
