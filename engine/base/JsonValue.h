#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

/// A JSON document or a part of one, as a value. Reading never throws: a missing member, an
/// index out of range or a value of the wrong kind reads as null, 0 or an empty string.
/// Copies share nothing (value semantics). Null, booleans and numbers are held inline; only
/// strings, arrays and objects take memory of their own.
class JsonValue {
public:
    enum class Kind { Null, Bool, Int, Double, String, Array, Object };

    JsonValue(); ///< null
    JsonValue(int64_t v);
    JsonValue(int v) : JsonValue(int64_t(v)) {}
    JsonValue(bool v);
    JsonValue(double v);
    JsonValue(std::string v);
    JsonValue(const char* v) : JsonValue(std::string(v)) {}
    JsonValue(const JsonValue&);
    JsonValue(JsonValue&&) noexcept;
    JsonValue& operator=(const JsonValue&);
    JsonValue& operator=(JsonValue&&) noexcept;
    ~JsonValue();

    /// An empty array or object, to fill with append and set.
    static JsonValue array();
    static JsonValue object();
    /// An empty object with room for that many members.
    static JsonValue object(size_t members);

    /// Parses text; empty when it is not JSON or nests deeper than 64 levels.
    static std::optional<JsonValue> parse(std::string_view text);
    /// Parses a list (a JSON array, or null for an empty one) an element at a time, so that a
    /// long list never stands whole in memory: `count` first hears how many elements the text
    /// holds, then `element` gets each one as soon as it is read. False when the text is not such
    /// a list (the elements handed over by then belong to no list).
    static bool parseElements(std::string_view text, const std::function<void(size_t)>& count,
                              const std::function<void(JsonValue)>& element);

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isDouble() const { return kind() == Kind::Double; }
    bool isNumber() const { return isInt() || isDouble(); }
    bool isString() const { return kind() == Kind::String; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    /// Member by key; null when absent or when this is not an object.
    const JsonValue& operator[](std::string_view key) const;
    const JsonValue& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    const JsonValue& operator[](const std::string& key) const { return (*this)[std::string_view(key)]; }
    /// Element by index; null when negative, out of range or when this is not an array.
    template <std::integral I> const JsonValue& operator[](I index) const {
        if constexpr (std::is_signed_v<I>)
            if (index < 0) return element(SIZE_MAX);
        return element(size_t(index));
    }
    /// True when this is an object with the key.
    bool hasMember(std::string_view key) const;
    /// Keys of an object in document order; empty otherwise.
    std::vector<std::string> memberNames() const;
    /// Elements of an array or members of an object; 0 otherwise.
    size_t size() const;

    /// A number as a signed 32-bit integer (fractions truncated toward zero); 0 for a number
    /// that does not fit, and for every other kind.
    int asInt() const;
    /// An integer at full width; 0 for other kinds.
    int64_t asInt64() const;
    /// True only for the JSON value true.
    bool asBool() const;
    /// A number as double; 0 for other kinds.
    double asDouble() const;
    /// A string member; empty for anything else.
    std::string asString() const;

    /// Builders (this becomes an object or array if it was null).
    JsonValue& set(std::string_view key, JsonValue v);
    JsonValue& append(JsonValue v);

    /// The whole value on one line.
    std::string toCompactString() const;

private:
    const JsonValue& element(size_t index) const;
    void writeTo(std::string& out) const;
    struct Impl; ///< a string, an array or an object
    explicit JsonValue(Impl* impl);
    Impl* heap() const { return m_kind >= Kind::String ? m_impl : nullptr; }

    Kind m_kind = Kind::Null;
    union {
        int64_t m_int = 0; ///< also a boolean's 0 or 1
        double m_double;
        Impl* m_impl;
    };
};

} // namespace engine
