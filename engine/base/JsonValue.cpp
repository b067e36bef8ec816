/*
 * Stores a JSON value as a kind and a union: small kinds sit in the union itself, while a string,
 * array or object lives in an Impl that exactly one JsonValue owns. Copying clones the Impl,
 * moving passes the pointer on and leaves null behind, and heap() tells the destructor and the
 * assignments whether there is anything to free. Objects find members by scanning or, once large,
 * through a hash of positions. Text comes in through JsonParser and goes out through writeTo(),
 * which walks the tree and leaves doubles and strings that need escaping to nlohmann.
 */
#include "engine/base/JsonValue.h"

#include "engine/base/JsonParser.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

namespace {
using Json = nlohmann::ordered_json;
} // namespace

using Array = std::vector<JsonValue>;

/// Members in document order; a hash of their positions once there are many, so that reading
/// or building an object of n members takes time near n, not n squared.
class Object {
public:
    using Member = std::pair<std::string, JsonValue>;
    const std::vector<Member>& members() const { return m_members; }

    // An empty m_positions means that the object is still small and is scanned. The pointer
    // returned leads into m_members, so appending a member can invalidate it.
    const JsonValue* find(std::string_view key) const {
        if (m_positions.empty()) {
            // Keys of one object often share their start ("zhuang0", "zhuang1"...): their ends tell
            // them apart first.
            for (const auto& member : m_members) {
                const std::string& name = member.first;
                // The order matters: equal sizes and a non-empty key guarantee that name.back()
                // exists and that std::equal stays inside name.
                if (name.size() == key.size() && (key.empty() || name.back() == key.back()) &&
                    std::equal(key.begin(), key.end(), name.begin()))
                    return &member.second;
            }
            return nullptr;
        }
        auto found = m_positions.find(key);
        return found == m_positions.end() ? nullptr : &m_members[found->second].second;
    }

    void reserve(size_t members) { m_members.reserve(members); }

    /// Replaces the value of a key in place, or appends the member.
    void set(std::string_view key, JsonValue v) {
        // find() is const so that reading and writing can share it; the object itself is not const
        // here, so the cast only restores access.
        if (auto* existing = const_cast<JsonValue*>(find(key))) {
            *existing = std::move(v);
            return;
        }
        m_members.emplace_back(std::string(key), std::move(v));
        // The 33rd member makes the hash, with the positions of all members so far; later ones add
        // their own. Positions stay right because members are never removed or reordered, whereas
        // pointers would break when the vector grows.
        if (!m_positions.empty()) {
            m_positions.emplace(m_members.back().first, m_members.size() - 1);
        } else if (m_members.size() > kLinearMembers) {
            for (size_t i = 0; i < m_members.size(); ++i)
                m_positions.emplace(m_members[i].first, i);
        }
    }

private:
    // is_transparent, together with std::equal_to<>, lets find() look up a string_view without
    // building a std::string for each search.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>()(key); }
    };
    /// Up to here a scan beats hashing (a roster card has 18 members).
    static constexpr size_t kLinearMembers = 32;
    std::vector<Member> m_members;
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> m_positions;
};

// The index of the alternative in use, added to Kind::String, is the kind: an Array has index 1
// and so gives Kind::Array. Reordering either list breaks this.
struct JsonValue::Impl {
    std::variant<std::string, Array, Object> value;
};
static_assert(int(JsonValue::Kind::Array) == int(JsonValue::Kind::String) + 1 &&
                  int(JsonValue::Kind::Object) == int(JsonValue::Kind::String) + 2,
              "the kinds on the heap follow the order of Impl's alternatives");

JsonValue::JsonValue() = default;
JsonValue::JsonValue(int64_t v) : m_kind(Kind::Int), m_int(v) {}
JsonValue::JsonValue(bool v) : m_kind(Kind::Bool), m_int(v) {}
JsonValue::JsonValue(double v) : m_kind(Kind::Double), m_double(v) {}
JsonValue::JsonValue(std::string v) : JsonValue(new Impl{std::move(v)}) {}
// Takes ownership of impl, which must come from new since the destructor deletes it.
JsonValue::JsonValue(Impl* impl) : m_kind(Kind(int(Kind::String) + int(impl->value.index()))), m_impl(impl) {}
JsonValue::JsonValue(const JsonValue& o) : m_kind(o.m_kind), m_int(o.m_int) {
    if (Impl* impl = o.heap()) m_impl = new Impl(*impl);
}
// Setting o to Null makes its heap() return nullptr, so that the Impl is freed once, by the new
// owner.
JsonValue::JsonValue(JsonValue&& o) noexcept : m_kind(o.m_kind), m_int(o.m_int) { o.m_kind = Kind::Null; }
JsonValue& JsonValue::operator=(const JsonValue& o) {
    // The copy is complete before anything here changes: if it throws, the old value stays, and o
    // may even be a part of this value.
    if (this != &o) *this = JsonValue(o);
    return *this;
}
JsonValue& JsonValue::operator=(JsonValue&& o) noexcept {
    if (this != &o) {
        // o may live inside this value (a member taken out of its object): take it, then free.
        Impl* old = heap();
        m_kind = std::exchange(o.m_kind, Kind::Null);
        m_int = o.m_int;
        delete old;
    }
    return *this;
}
// Deleting nullptr does nothing, so the inline kinds need no case of their own; an Impl frees its
// children in turn.
JsonValue::~JsonValue() { delete heap(); }

JsonValue JsonValue::array() { return JsonValue(new Impl{Array{}}); }
JsonValue JsonValue::object() { return JsonValue(new Impl{Object{}}); }

JsonValue JsonValue::object(size_t members) {
    JsonValue v = object();
    std::get<Object>(v.m_impl->value).reserve(members);
    return v;
}

std::optional<JsonValue> JsonValue::parse(std::string_view text) { return JsonParser(text).document(); }

bool JsonValue::parseElements(std::string_view text, const std::function<void(size_t)>& count,
                              const std::function<void(JsonValue)>& element) {
    // Called before the text is known to be a list, so the number is good for reserving room but
    // does not prove that as many elements will follow. For null it is 0.
    count(JsonParser::countRootElements(text));
    return JsonParser(text).elements(element);
}

JsonValue::Kind JsonValue::kind() const { return m_kind; }

namespace {
// One shared null that lives as long as the program, so that lookups can return a reference even
// when nothing is found. It also makes chains work: v["a"]["b"] is null when a is missing.
const JsonValue& nullValue() {
    static const JsonValue null;
    return null;
}
} // namespace

const JsonValue& JsonValue::operator[](std::string_view key) const {
    if (m_kind == Kind::Object)
        if (const JsonValue* value = std::get<Object>(m_impl->value).find(key)) return *value;
    return nullValue();
}

const JsonValue& JsonValue::element(size_t index) const {
    if (m_kind == Kind::Array) {
        const Array& elements = std::get<Array>(m_impl->value);
        if (index < elements.size()) return elements[index];
    }
    return nullValue();
}

// A member whose value is null counts as present here, while operator[] gives null in both cases.
bool JsonValue::hasMember(std::string_view key) const {
    return m_kind == Kind::Object && std::get<Object>(m_impl->value).find(key);
}

std::vector<std::string> JsonValue::memberNames() const {
    std::vector<std::string> names;
    if (m_kind == Kind::Object) {
        const auto& members = std::get<Object>(m_impl->value).members();
        names.reserve(members.size());
        for (const auto& member : members)
            names.push_back(member.first);
    }
    return names;
}

size_t JsonValue::size() const {
    if (m_kind == Kind::Array) return std::get<Array>(m_impl->value).size();
    if (m_kind == Kind::Object) return std::get<Object>(m_impl->value).members().size();
    return 0;
}

int JsonValue::asInt() const {
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    // Out of range gives 0, not a wrapped value: 3000000000 reads as 0.
    if (m_kind == Kind::Int) return (m_int >= lo && m_int <= hi) ? int(m_int) : 0;
    if (m_kind == Kind::Double) {
        // Truncating before the range test lets 2147483647.9 through as 2147483647. Both limits
        // are exact as doubles, and isfinite keeps infinities and NaN away from the cast.
        double t = std::trunc(m_double);
        return (std::isfinite(t) && t >= lo && t <= hi) ? int(t) : 0;
    }
    return 0;
}

// Doubles give 0 even when whole: the parser reads 5.0 as a double, so asInt() returns 5 for it
// and this returns 0.
int64_t JsonValue::asInt64() const { return m_kind == Kind::Int ? m_int : 0; }

bool JsonValue::asBool() const { return m_kind == Kind::Bool && m_int != 0; }

double JsonValue::asDouble() const {
    // Integers beyond 2^53 may be rounded here.
    if (m_kind == Kind::Int) return double(m_int);
    if (m_kind == Kind::Double) return m_double;
    return 0;
}

std::string JsonValue::asString() const {
    return m_kind == Kind::String ? std::get<std::string>(m_impl->value) : std::string();
}

// On a value that is neither null nor an object, v is dropped without notice. Returning *this
// allows chained calls.
JsonValue& JsonValue::set(std::string_view key, JsonValue v) {
    if (m_kind != Kind::Object) {
        if (!isNull()) return *this; // only null turns into an object
        *this = object();
    }
    std::get<Object>(m_impl->value).set(key, std::move(v));
    return *this;
}

JsonValue& JsonValue::append(JsonValue v) {
    if (m_kind != Kind::Array) {
        if (!isNull()) return *this;
        *this = array();
    }
    std::get<Array>(m_impl->value).push_back(std::move(v));
    return *this;
}

namespace {
// Scalars go through the library so that numbers and escapes read exactly as before; invalid
// UTF-8 in a string is written as U+FFFD rather than throwing.
void writeScalar(std::string& out, const Json& scalar) {
    out += scalar.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Keys and texts of printable ASCII need no escape: they are copied as they are.
void writeString(std::string& out, const std::string& text) {
    // Bytes from 0x80 up fail this test whether char is signed or not, so non-ASCII text goes to
    // the library.
    const bool plain = std::all_of(text.begin(), text.end(),
                                   [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; });
    if (!plain) return writeScalar(out, Json(text));
    out += '"';
    out += text;
    out += '"';
}
} // namespace

// Appends to one string through the whole recursion, so nested values need no strings of their own
// to be joined later.
void JsonValue::writeTo(std::string& out) const {
    switch (m_kind) {
    case Kind::Object: {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : std::get<Object>(m_impl->value).members()) {
            if (!first) out += ',';
            first = false;
            writeString(out, key);
            out += ':';
            value.writeTo(out);
        }
        out += '}';
        return;
    }
    case Kind::Array: {
        out += '[';
        bool first = true;
        for (const JsonValue& element : std::get<Array>(m_impl->value)) {
            if (!first) out += ',';
            first = false;
            element.writeTo(out);
        }
        out += ']';
        return;
    }
    case Kind::Bool:
        out += m_int ? "true" : "false";
        return;
    case Kind::Int: {
        // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out
        // of room and its ptr is the end of the digits.
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, m_int).ptr);
        return;
    }
    case Kind::Double:
        // The library keeps .0 on whole numbers, so 5.0 is read back as a double, and writes
        // infinities and NaN as null.
        return writeScalar(out, Json(m_double));
    case Kind::String:
        return writeString(out, std::get<std::string>(m_impl->value));
    case Kind::Null:
        out += "null";
        return;
    }
}

std::string JsonValue::toCompactString() const {
    try {
        std::string out;
        writeTo(out);
        return out;
    } catch (const std::exception&) {
        // Whatever was written before the exception is lost with out, so a caller never gets half
        // a document.
        return "null";
    }
}

} // namespace engine
