#pragma once

#include "engine/base/JsonValue.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Reads JSON text strictly: the grammar of RFC 8259, strings of well-formed UTF-8 (a byte order
/// mark at the start is skipped), nothing but white space after the value (up to a NUL byte, which
/// ends the text), at most 64 levels of nesting, no number beyond a double's range. Integers that
/// fit 64 bits stay integers, others become doubles. A repeated key keeps its first place and its
/// last value. Used by JsonValue.
class JsonParser {
public:
    explicit JsonParser(std::string_view text);

    /// The whole text as one value; empty when it is not JSON.
    std::optional<JsonValue> document();
    /// The text as a list (an array, or null for an empty one), each element handed over as soon
    /// as it is read; false when it is not such a list.
    bool elements(const std::function<void(JsonValue)>& element);
    /// The number of elements of an array at the root, from a quick pass over the text: exact
    /// when the text is JSON, 0 when the array is cut off or followed by more text.
    static size_t countRootElements(std::string_view text);

private:
    bool value(JsonValue& out, int depth);
    /// Reads the elements of the array at the cursor, handing each to each(JsonValue).
    template <class Each> bool items(int depth, Each&& each);
    bool array(JsonValue& out, int depth);
    bool object(JsonValue& out, int depth);
    bool string(std::string& out);
    bool escape(std::string& out);
    bool utf8(std::string& out);
    bool number(JsonValue& out);
    bool literal(std::string_view word);
    bool hex4(unsigned& code);
    void skipSpace();
    bool at(char c) const { return m_at < m_end && *m_at == c; }
    /// True (and steps over it) when the next character after white space is c.
    bool take(char c);
    bool finished();

    const char* m_at;
    const char* m_end;
    size_t m_lastObjectSize = 0; ///< members of the object read last, room for the next one
};

} // namespace engine
