#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A JSON document or a part of one, as a value. Reading never throws: a missing member, an
/// index out of range or a value of the wrong kind reads as null, 0 or an empty string.
/// Copies share nothing (value semantics).
class JsonValue {
public:
    enum class Kind { Null, Bool, Int, Double, String, Array, Object };

    JsonValue();                       ///< null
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

    static JsonValue array();
    static JsonValue object();

    /// Parses text; empty when it is not JSON or nests deeper than 64 levels.
    static std::optional<JsonValue> parse(std::string_view text);

    Kind kind() const;
    bool isNull() const { return kind() == Kind::Null; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isObject() const { return kind() == Kind::Object; }

    /// Member by key; null when absent or when this is not an object.
    const JsonValue& operator[](std::string_view key) const;
    /// Element by index; null when out of range or when this is not an array.
    const JsonValue& operator[](size_t index) const;
    const JsonValue& operator[](int index) const { return (*this)[size_t(index < 0 ? SIZE_MAX : index)]; }
    const JsonValue& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    bool hasMember(std::string_view key) const;
    /// Elements of an array or members of an object; 0 otherwise.
    size_t size() const;

    /// An integer that fits 32 bits signed; 0 for anything else (other kinds, fractions count
    /// as their truncated value only when they fit).
    int asInt() const;
    bool asBool() const;
    double asDouble() const;
    /// A string member; empty for anything else.
    std::string asString() const;

    /// Builders (this becomes an object or array if it was null).
    JsonValue& set(std::string_view key, JsonValue v);
    JsonValue& append(JsonValue v);

    /// The whole value on one line.
    std::string toCompactString() const;

private:
    struct Impl;
    explicit JsonValue(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
