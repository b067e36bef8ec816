#include "engine/base/SettingsStore.h"

#include "engine/base/FileUtils.h"
#include "engine/base/JsonValue.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr const char* kFileName = "settings.json";

std::string settingsPath() { return FileUtils::instance().getWritablePath() + kFileName; }
} // namespace

SettingsStore& SettingsStore::instance() {
    static SettingsStore store;
    return store;
}

SettingsStore::Values& SettingsStore::values() const {
    if (!m_loaded) load();
    return m_values;
}

int SettingsStore::getIntegerForKey(const std::string& key, int defaultValue) const {
    auto found = values().find(key);
    if (found == m_values.end()) return defaultValue;
    auto* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto found = values().find(key);
    if (found == m_values.end()) return defaultValue;
    auto* value = std::get_if<bool>(&found->second);
    return value ? *value : defaultValue;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) { values()[key] = value; }

void SettingsStore::setBoolForKey(const std::string& key, bool value) { values()[key] = value; }

bool SettingsStore::flush() {
    JsonValue document = JsonValue::object();
    for (const auto& [key, value] : values()) {
        if (auto* integer = std::get_if<int>(&value))
            document.set(key, JsonValue(*integer));
        else
            document.set(key, JsonValue(std::get<bool>(value)));
    }
    return FileUtils::instance().writeFileAtomically(settingsPath(), document.toCompactString());
}

void SettingsStore::reload() { load(); }

void SettingsStore::load() const {
    m_values.clear();
    m_loaded = true;
    std::string path = settingsPath();
    std::string text = FileUtils::instance().getStringFromFile(path);
    if (text.empty()) return;
    auto document = JsonValue::parse(text);
    if (!document || !document->isObject()) {
        logLine("settings file " + path + " is not a JSON object; every key reads as its default");
        return;
    }
    // Members of another kind, and integers beyond 32 bits, are left out: they read as the default.
    for (const auto& key : document->memberNames()) {
        const JsonValue& value = (*document)[key];
        if (value.isBool())
            m_values[key] = value.asBool();
        else if (value.isInt() && value.asInt64() == value.asInt())
            m_values[key] = value.asInt();
    }
}

} // namespace engine
