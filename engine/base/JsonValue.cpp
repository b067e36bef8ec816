#include "engine/base/JsonValue.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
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
using Object = std::vector<std::pair<std::string, JsonValue>>;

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
JsonValue fromJson(const Json& j) {
    switch (j.type()) {
    case Json::value_t::boolean:
        return JsonValue(j.get<bool>());
    case Json::value_t::number_integer:
        return JsonValue(j.get<int64_t>());
    case Json::value_t::number_unsigned: {
        uint64_t u = j.get<uint64_t>();
        if (u <= uint64_t(std::numeric_limits<int64_t>::max())) return JsonValue(int64_t(u));
        return JsonValue(double(u));
    }
    case Json::value_t::number_float:
        return JsonValue(j.get<double>());
    case Json::value_t::string:
        return JsonValue(j.get<std::string>());
    case Json::value_t::array: {
        JsonValue result = JsonValue::array();
        for (const auto& element : j)
            result.append(fromJson(element));
        return result;
    }
    case Json::value_t::object: {
        JsonValue result = JsonValue::object();
        for (const auto& [key, member] : j.items())
            result.set(key, fromJson(member));
        return result;
    }
    default:
        return JsonValue();
    }
}
} // namespace

std::optional<JsonValue> JsonValue::parse(std::string_view text) {
    if (nestsTooDeep(text)) return std::nullopt;
    try {
        Json j = Json::parse(text.begin(), text.end(), nullptr, false);
        if (j.is_discarded()) return std::nullopt;
        return fromJson(j);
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
    if (auto* members = std::get_if<Object>(&m_impl->value)) {
        for (const auto& [name, value] : *members)
            if (name == key) return value;
    }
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
    if (auto* members = std::get_if<Object>(&m_impl->value)) {
        for (const auto& member : *members)
            if (member.first == key) return true;
    }
    return false;
}

std::vector<std::string> JsonValue::memberNames() const {
    std::vector<std::string> names;
    if (auto* members = m_impl ? std::get_if<Object>(&m_impl->value) : nullptr) {
        names.reserve(members->size());
        for (const auto& member : *members)
            names.push_back(member.first);
    }
    return names;
}

size_t JsonValue::size() const {
    if (!m_impl) return 0;
    if (auto* elements = std::get_if<Array>(&m_impl->value)) return elements->size();
    if (auto* members = std::get_if<Object>(&m_impl->value)) return members->size();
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
    auto& members = std::get<Object>(m_impl->value);
    for (auto& member : members) {
        if (member.first == key) {
            member.second = std::move(v);
            return *this;
        }
    }
    members.emplace_back(std::string(key), std::move(v));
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
Json toJsonTree(const JsonValue& v) {
    if (v.isArray()) {
        Json result = Json::array();
        for (size_t i = 0; i < v.size(); ++i)
            result.push_back(toJsonTree(v[i]));
        return result;
    }
    if (v.isObject()) {
        Json result = Json::object();
        for (const auto& key : v.memberNames())
            result[key] = toJsonTree(v[key]);
        return result;
    }
    switch (v.kind()) {
    case JsonValue::Kind::Bool:
        return v.asBool();
    case JsonValue::Kind::Int:
        return v.asInt64();
    case JsonValue::Kind::Double:
        return v.asDouble();
    case JsonValue::Kind::String:
        return v.asString();
    default:
        return nullptr;
    }
}
} // namespace

std::string JsonValue::toCompactString() const {
    try {
        // Invalid UTF-8 in a string is written as U+FFFD rather than throwing.
        return toJsonTree(*this).dump(-1, ' ', false, Json::error_handler_t::replace);
    } catch (const std::exception&) {
        return "null";
    }
}

} // namespace engine
