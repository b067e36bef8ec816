/*
 * Keeps integer and boolean settings in a map in memory and mirrors them to one JSON file in the
 * writable directory. The first access through values() reads the file; after that, gets and sets
 * touch only the map until flush(), or a caller's own commit through addTo(), writes the whole map
 * out. The state the load leaves behind decides whether writing is allowed: Unreadable blocks it,
 * so defaults cannot replace data still on disk.
 */
#include "engine/base/SettingsStore.h"

#include "engine/base/FileCommit.h"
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
    // Null when the key holds a boolean: a key stored as true, asked for with default 5, gives 5,
    // not 1.
    auto* value = std::get_if<int>(&found->second);
    return value ? *value : defaultValue;
}

bool SettingsStore::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto found = values().find(key);
    if (found == m_values.end()) return defaultValue;
    auto* value = std::get_if<bool>(&found->second);
    return value ? *value : defaultValue;
}

SettingsStore::FileState SettingsStore::fileState() const {
    // Called only to force the first load; before it m_state is still its initial Missing.
    values();
    return m_state;
}

void SettingsStore::setIntegerForKey(const std::string& key, int value) {
    // Loading comes first, since a later load would clear the value just set.
    values()[key] = value;
    m_unsaved = true;
}

void SettingsStore::setBoolForKey(const std::string& key, bool value) {
    values()[key] = value;
    m_unsaved = true;
}

bool SettingsStore::flush() {
    FileCommit commit(FileUtils::instance().getWritablePath());
    // Either failure leaves m_unsaved as it was, so the change still counts as unsaved and a later
    // flush can write it.
    if (!addTo(commit) || !commit.commit()) return false;
    markSaved();
    return true;
}

bool SettingsStore::addTo(FileCommit& commit) const {
    if (fileState() == FileState::Unreadable) {
        logLine("settings not saved: " + settingsPath() + " could not be read at start");
        return false;
    }
    JsonValue document = JsonValue::object();
    for (const auto& [key, value] : values()) {
        if (auto* integer = std::get_if<int>(&value))
            document.set(key, JsonValue(*integer));
        else
            document.set(key, JsonValue(std::get<bool>(value)));
    }
    commit.write(kFileName, document.toCompactString());
    return true;
}

void SettingsStore::reload() {
    m_unsaved = false;
    load();
}

void SettingsStore::load() const {
    m_values.clear();
    // Set before the read, so a failed read is not repeated at every lookup; only reload() tries
    // again.
    m_loaded = true;
    const std::string path = settingsPath();
    FileRead file = FileUtils::instance().readSavedFile(path, kMaxBytes);
    if (file.status == FileRead::Status::TooLarge) {
        keepAsideAsDamaged(path, "is larger than a settings file can be");
        return;
    }
    if (file.status != FileRead::Status::Ok) {
        m_state = file.status == FileRead::Status::Missing ? FileState::Missing : FileState::Unreadable;
        if (m_state == FileState::Unreadable)
            logLine("settings file " + path + " cannot be read; it is left as it is and not written over");
        return;
    }
    // Provisional: the checks below may change it, but an empty file keeps Ok and can be written
    // over.
    m_state = FileState::Ok;
    auto document = JsonValue::parse(file.bytes);
    if (!document || !document->isObject()) {
        // An empty file is what a full disk can leave; it holds nothing to keep.
        if (!file.bytes.empty()) keepAsideAsDamaged(path, "is not a JSON object");
        return;
    }
    if (document->size() > kMaxKeys) {
        keepAsideAsDamaged(path, "holds more keys than a settings file can");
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

void SettingsStore::keepAsideAsDamaged(const std::string& path, const std::string& why) const {
    const std::string kept = FileUtils::instance().keepAside(path);
    // With no copy kept, Unreadable makes addTo() refuse, so the damaged original stays in place.
    m_state = kept.empty() ? FileState::Unreadable : FileState::KeptAside;
    logLine("settings file " + path + " " + why + "; every key reads as its default" +
            (kept.empty() ? std::string() : "; kept as " + kept));
}

} // namespace engine
