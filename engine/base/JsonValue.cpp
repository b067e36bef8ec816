#include "engine/base/JsonValue.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

namespace {
using Json = nlohmann::ordered_json;
constexpr int kMaxDepth = 64;

// Deeper documents are refused before parsing, so neither the parser nor our recursive
// conversion can run out of stack.
bool nestsTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}
} // namespace

using Array = std::vector<JsonValue>;

/// Members in document order; a hash of their positions once there are many, so that reading
/// or building an object of n members takes time near n, not n squared.
class Object {
public:
    using Member = std::pair<std::string, JsonValue>;
    const std::vector<Member>& members() const { return m_members; }

    const JsonValue* find(std::string_view key) const {
        if (m_positions.empty()) {
            for (const auto& member : m_members)
                if (member.first == key) return &member.second;
            return nullptr;
        }
        auto found = m_positions.find(std::string(key));
        return found == m_positions.end() ? nullptr : &m_members[found->second].second;
    }

    /// Replaces the value of a key in place, or appends the member.
    void set(std::string_view key, JsonValue v) {
        if (auto* existing = const_cast<JsonValue*>(find(key))) {
            *existing = std::move(v);
            return;
        }
        m_members.emplace_back(std::string(key), std::move(v));
        if (!m_positions.empty()) {
            m_positions.emplace(m_members.back().first, m_members.size() - 1);
        } else if (m_members.size() > kLinearMembers) {
            for (size_t i = 0; i < m_members.size(); ++i)
                m_positions.emplace(m_members[i].first, i);
        }
    }

private:
    static constexpr size_t kLinearMembers = 16; ///< up to here a scan beats hashing
    std::vector<Member> m_members;
    std::unordered_map<std::string, size_t> m_positions;
};

struct JsonValue::Impl {
    std::variant<bool, int64_t, double, std::string, Array, Object> value;
};

JsonValue::JsonValue() = default;
JsonValue::JsonValue(int64_t v) : m_impl(new Impl{v}) {}
JsonValue::JsonValue(bool v) : m_impl(new Impl{v}) {}
JsonValue::JsonValue(double v) : m_impl(new Impl{v}) {}
JsonValue::JsonValue(std::string v) : m_impl(new Impl{std::move(v)}) {}
JsonValue::JsonValue(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
JsonValue::JsonValue(const JsonValue& o) : m_impl(o.m_impl ? new Impl(*o.m_impl) : nullptr) {}
JsonValue::JsonValue(JsonValue&&) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue& o) {
    if (this != &o) m_impl.reset(o.m_impl ? new Impl(*o.m_impl) : nullptr);
    return *this;
}
JsonValue& JsonValue::operator=(JsonValue&&) noexcept = default;
JsonValue::~JsonValue() = default;

JsonValue JsonValue::array() { return JsonValue(std::make_unique<Impl>(Impl{Array{}})); }
JsonValue JsonValue::object() { return JsonValue(std::make_unique<Impl>(Impl{Object{}})); }

namespace {
/// Builds the value straight from the parser's events, keeping members in document order (a
/// repeated key keeps its first place and its last value).
class Builder : public nlohmann::json_sax<Json> {
public:
    bool null() override { return add(JsonValue()); }
    bool boolean(bool v) override { return add(JsonValue(v)); }
    bool number_integer(number_integer_t v) override { return add(JsonValue(int64_t(v))); }
    bool number_unsigned(number_unsigned_t v) override {
        if (v <= uint64_t(std::numeric_limits<int64_t>::max())) return add(JsonValue(int64_t(v)));
        return add(JsonValue(double(v)));
    }
    bool number_float(number_float_t v, const string_t&) override { return add(JsonValue(double(v))); }
    bool string(string_t& v) override { return add(JsonValue(std::move(v))); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override {
        m_open.push_back({JsonValue::object(), {}});
        return true;
    }
    bool key(string_t& k) override {
        m_open.back().key = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override {
        m_open.push_back({JsonValue::array(), {}});
        return true;
    }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    JsonValue take() { return std::move(m_root); }

private:
    struct Open {
        JsonValue value;
        std::string key; ///< the member being read, for an object
    };

    bool add(JsonValue v) {
        if (m_open.empty()) {
            m_root = std::move(v);
        } else if (Open& top = m_open.back(); top.value.isObject()) {
            top.value.set(top.key, std::move(v));
        } else {
            top.value.append(std::move(v));
        }
        return true;
    }
    bool close() {
        JsonValue done = std::move(m_open.back().value);
        m_open.pop_back();
        return add(std::move(done));
    }

    std::vector<Open> m_open;
    JsonValue m_root;
};
} // namespace

std::optional<JsonValue> JsonValue::parse(std::string_view text) {
    if (nestsTooDeep(text)) return std::nullopt;
    try {
        Builder builder;
        if (!Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
        return builder.take();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

JsonValue::Kind JsonValue::kind() const {
    if (!m_impl) return Kind::Null;
    switch (m_impl->value.index()) {
    case 0:
        return Kind::Bool;
    case 1:
        return Kind::Int;
    case 2:
        return Kind::Double;
    case 3:
        return Kind::String;
    case 4:
        return Kind::Array;
    default:
        return Kind::Object;
    }
}

namespace {
const JsonValue& nullValue() {
    static const JsonValue null;
    return null;
}
} // namespace

const JsonValue& JsonValue::operator[](std::string_view key) const {
    if (!m_impl) return nullValue();
    if (auto* members = std::get_if<Object>(&m_impl->value))
        if (const JsonValue* value = members->find(key)) return *value;
    return nullValue();
}

const JsonValue& JsonValue::element(size_t index) const {
    if (!m_impl) return nullValue();
    if (auto* elements = std::get_if<Array>(&m_impl->value)) {
        if (index < elements->size()) return (*elements)[index];
    }
    return nullValue();
}

bool JsonValue::hasMember(std::string_view key) const {
    if (!m_impl) return false;
    auto* members = std::get_if<Object>(&m_impl->value);
    return members && members->find(key);
}

std::vector<std::string> JsonValue::memberNames() const {
    std::vector<std::string> names;
    if (auto* members = m_impl ? std::get_if<Object>(&m_impl->value) : nullptr) {
        names.reserve(members->members().size());
        for (const auto& member : members->members())
            names.push_back(member.first);
    }
    return names;
}

size_t JsonValue::size() const {
    if (!m_impl) return 0;
    if (auto* elements = std::get_if<Array>(&m_impl->value)) return elements->size();
    if (auto* members = std::get_if<Object>(&m_impl->value)) return members->members().size();
    return 0;
}

int JsonValue::asInt() const {
    if (!m_impl) return 0;
    constexpr auto lo = std::numeric_limits<int32_t>::min();
    constexpr auto hi = std::numeric_limits<int32_t>::max();
    if (auto* i = std::get_if<int64_t>(&m_impl->value)) return (*i >= lo && *i <= hi) ? int(*i) : 0;
    if (auto* d = std::get_if<double>(&m_impl->value)) {
        double t = std::trunc(*d);
        return (std::isfinite(t) && t >= lo && t <= hi) ? int(t) : 0;
    }
    return 0;
}

int64_t JsonValue::asInt64() const {
    auto* i = m_impl ? std::get_if<int64_t>(&m_impl->value) : nullptr;
    return i ? *i : 0;
}

bool JsonValue::asBool() const {
    auto* b = m_impl ? std::get_if<bool>(&m_impl->value) : nullptr;
    return b && *b;
}

double JsonValue::asDouble() const {
    if (!m_impl) return 0;
    if (auto* i = std::get_if<int64_t>(&m_impl->value)) return double(*i);
    if (auto* d = std::get_if<double>(&m_impl->value)) return *d;
    return 0;
}

std::string JsonValue::asString() const {
    auto* s = m_impl ? std::get_if<std::string>(&m_impl->value) : nullptr;
    return s ? *s : std::string();
}

JsonValue& JsonValue::set(std::string_view key, JsonValue v) {
    if (!m_impl || !std::holds_alternative<Object>(m_impl->value)) {
        if (!isNull()) return *this; // only null turns into an object
        *this = object();
    }
    std::get<Object>(m_impl->value).set(key, std::move(v));
    return *this;
}

JsonValue& JsonValue::append(JsonValue v) {
    if (!m_impl || !std::holds_alternative<Array>(m_impl->value)) {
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

void write(std::string& out, const JsonValue& v) {
    switch (v.kind()) {
    case JsonValue::Kind::Object: {
        out += '{';
        bool first = true;
        for (const std::string& key : v.memberNames()) {
            if (!first) out += ',';
            first = false;
            writeScalar(out, Json(key));
            out += ':';
            write(out, v[key]);
        }
        out += '}';
        return;
    }
    case JsonValue::Kind::Array:
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i > 0) out += ',';
            write(out, v[i]);
        }
        out += ']';
        return;
    case JsonValue::Kind::Bool:
        out += v.asBool() ? "true" : "false";
        return;
    case JsonValue::Kind::Int:
        out += std::to_string(v.asInt64());
        return;
    case JsonValue::Kind::Double:
        return writeScalar(out, Json(v.asDouble()));
    case JsonValue::Kind::String:
        return writeScalar(out, Json(v.asString()));
    case JsonValue::Kind::Null:
        out += "null";
        return;
    }
}
} // namespace

std::string JsonValue::toCompactString() const {
    try {
        std::string out;
        write(out, *this);
        return out;
    } catch (const std::exception&) {
        return "null";
    }
}

} // namespace engine
