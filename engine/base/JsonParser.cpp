#include "engine/base/JsonParser.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

constexpr int kMaxDepth = 64;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDigit(const char* at, const char* end) { return at < end && *at >= '0' && *at <= '9'; }

void appendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
}

} // namespace

JsonParser::JsonParser(std::string_view text) : m_at(text.data()), m_end(text.data() + text.size()) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") m_at += 3;
}

std::optional<JsonValue> JsonParser::document() {
    JsonValue root;
    if (!value(root, 0) || !finished()) return std::nullopt;
    return root;
}

bool JsonParser::elements(const std::function<void(JsonValue)>& element) {
    skipSpace();
    if (at('n')) return literal("null") && finished();
    return at('[') && items(1, element) && finished();
}

size_t JsonParser::countRootElements(std::string_view text) {
    // Only these characters change what the pass knows; it runs over the others in a tight loop.
    static const std::array<bool, 256> kMarks = [] {
        std::array<bool, 256> marks{};
        for (unsigned char c : std::string_view("\"\\[]{},"))
            marks[c] = true;
        return marks;
    }();
    int depth = 0;
    bool inString = false, rootIsArray = false, anyElement = false;
    size_t commas = 0;
    const char* at = text.data();
    const char* end = at + text.size();
    auto skipToMark = [&] {
        while (at < end && !kMarks[static_cast<unsigned char>(*at)])
            ++at;
    };
    while (at < end) {
        const char* before = at;
        skipToMark();
        if (depth == 1 && !anyElement)
            for (const char* p = before; p < at; ++p)
                anyElement |= !isSpace(*p);
        if (at == end) break;
        const char c = *at++;
        if (inString) {
            if (c == '\\' && at < end)
                ++at;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (depth == 1 && c != ']' && c != ',') anyElement = true;
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (depth++ == 0) rootIsArray = c == '[';
        } else if (c == ']' || c == '}') {
            if (--depth == 0) break;
        } else if (c == ',' && depth == 1) {
            ++commas;
        }
    }
    // A list that is cut off or followed by more text is no list: no room is asked for it.
    while (at < end && isSpace(*at))
        ++at;
    const bool closed = depth == 0 && (at == end || *at == '\0');
    return rootIsArray && anyElement && closed ? commas + 1 : 0;
}

bool JsonParser::value(JsonValue& out, int depth) {
    skipSpace();
    if (m_at == m_end) return false;
    switch (*m_at) {
    case '[':
        return array(out, depth + 1);
    case '{':
        return object(out, depth + 1);
    case '"': {
        std::string text;
        if (!string(text)) return false;
        out = JsonValue(std::move(text));
        return true;
    }
    case 't':
        out = JsonValue(true);
        return literal("true");
    case 'f':
        out = JsonValue(false);
        return literal("false");
    case 'n':
        out = JsonValue();
        return literal("null");
    default:
        return number(out);
    }
}

template <class Each> bool JsonParser::items(int depth, Each&& each) {
    if (depth > kMaxDepth) return false;
    ++m_at; // the opening bracket
    if (take(']')) return true;
    for (;;) {
        JsonValue element;
        if (!value(element, depth)) return false;
        each(std::move(element));
        if (take(']')) return true;
        if (!take(',')) return false;
    }
}

bool JsonParser::array(JsonValue& out, int depth) {
    out = JsonValue::array();
    return items(depth, [&out](JsonValue element) { out.append(std::move(element)); });
}

bool JsonParser::object(JsonValue& out, int depth) {
    if (depth > kMaxDepth) return false;
    ++m_at;
    out = JsonValue::object(m_lastObjectSize); // the elements of a list tend to be alike
    if (take('}')) return true;
    std::string key;
    for (;;) {
        skipSpace();
        key.clear();
        if (!at('"') || !string(key) || !take(':')) return false;
        JsonValue member;
        if (!value(member, depth)) return false;
        out.set(key, std::move(member));
        if (take('}')) {
            m_lastObjectSize = out.size();
            return true;
        }
        if (!take(',')) return false;
    }
}

bool JsonParser::string(std::string& out) {
    ++m_at; // the opening quote
    for (;;) {
        const char* run = m_at;
        while (m_at < m_end) {
            const auto c = static_cast<unsigned char>(*m_at);
            if (c < 0x20 || c >= 0x80 || c == '"' || c == '\\') break;
            ++m_at;
        }
        out.append(run, size_t(m_at - run));
        if (m_at == m_end) return false;
        const auto c = static_cast<unsigned char>(*m_at);
        if (c == '"') {
            ++m_at;
            return true;
        }
        if (c < 0x20) return false; // control characters must be escaped
        if (c == '\\' ? !escape(out) : !utf8(out)) return false;
    }
}

bool JsonParser::escape(std::string& out) {
    ++m_at; // the backslash
    if (m_at == m_end) return false;
    const char c = *m_at++;
    switch (c) {
    case '"':
    case '\\':
    case '/':
        out += c;
        return true;
    case 'b':
        out += '\b';
        return true;
    case 'f':
        out += '\f';
        return true;
    case 'n':
        out += '\n';
        return true;
    case 'r':
        out += '\r';
        return true;
    case 't':
        out += '\t';
        return true;
    case 'u':
        break;
    default:
        return false;
    }
    unsigned code = 0;
    if (!hex4(code)) return false;
    if (code >= 0xDC00 && code <= 0xDFFF) return false; // a second half without a first
    if (code >= 0xD800 && code <= 0xDBFF) {
        unsigned low = 0;
        if (m_end - m_at < 2 || m_at[0] != '\\' || m_at[1] != 'u') return false;
        m_at += 2;
        if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(out, code);
    return true;
}

bool JsonParser::utf8(std::string& out) {
    // The well-formed sequences of RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF.
    const auto* bytes = reinterpret_cast<const unsigned char*>(m_at);
    const unsigned char lead = bytes[0];
    int trail = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        trail = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        trail = 2;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        trail = 3;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return false;
    }
    if (m_end - m_at <= trail || bytes[1] < low || bytes[1] > high) return false;
    for (int i = 2; i <= trail; ++i)
        if (bytes[i] < 0x80 || bytes[i] > 0xBF) return false;
    out.append(m_at, size_t(trail + 1));
    m_at += trail + 1;
    return true;
}

bool JsonParser::number(JsonValue& out) {
    const char* start = m_at;
    const bool negative = at('-');
    if (negative) ++m_at;
    if (at('0')) {
        ++m_at;
    } else if (isDigit(m_at, m_end)) {
        while (isDigit(m_at, m_end))
            ++m_at;
    } else {
        return false;
    }
    bool integer = true;
    if (at('.')) {
        ++m_at;
        integer = false;
        if (!isDigit(m_at, m_end)) return false;
        while (isDigit(m_at, m_end))
            ++m_at;
    }
    if (at('e') || at('E')) {
        ++m_at;
        integer = false;
        if (at('+') || at('-')) ++m_at;
        if (!isDigit(m_at, m_end)) return false;
        while (isDigit(m_at, m_end))
            ++m_at;
    }
    if (integer) {
        int64_t whole = 0;
        if (std::from_chars(start, m_at, whole).ec == std::errc()) {
            out = JsonValue(whole);
            return true;
        }
        // Past the 64-bit integers: a double, as near as it gets.
    }
    double real = 0;
#if defined(__cpp_lib_to_chars)
    if (std::from_chars(start, m_at, real).ec == std::errc::result_out_of_range) {
#else
    // A standard library without from_chars for doubles (the browser build's): the text is a
    // checked JSON number, which strtod in the C locale reads the same.
    {
#endif
        real = std::strtod(std::string(start, m_at).c_str(), nullptr);
        if (!std::isfinite(real)) return false; // too large for a double; too small reads as zero
    }
    out = JsonValue(real);
    return true;
}

bool JsonParser::literal(std::string_view word) {
    if (std::string_view(m_at, size_t(m_end - m_at)).substr(0, word.size()) != word) return false;
    m_at += word.size();
    return true;
}

bool JsonParser::hex4(unsigned& code) {
    if (m_end - m_at < 4) return false;
    for (int i = 0; i < 4; ++i) {
        const char c = *m_at++;
        const int digit = c >= '0' && c <= '9'   ? c - '0'
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10
                          : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                 : -1;
        if (digit < 0) return false;
        code = code * 16 + unsigned(digit);
    }
    return true;
}

void JsonParser::skipSpace() {
    while (m_at < m_end && isSpace(*m_at))
        ++m_at;
}

bool JsonParser::take(char c) {
    skipSpace();
    if (!at(c)) return false;
    ++m_at;
    return true;
}

bool JsonParser::finished() {
    skipSpace();
    return m_at == m_end || *m_at == '\0'; // a NUL ends the text, as files padded with zeros have it
}

} // namespace engine
