#pragma once

#include <map>
#include <set>
#include <string>
#include <variant>

namespace engine {

/// Key-value store of integers and booleans, kept as "settings.json" in the writable directory.
class SettingsStore {
public:
    static SettingsStore& instance();

    /// What the last read found of "settings.json".
    enum class FileState { Missing, Ok, KeptAside, Unreadable };
    FileState fileState() const;

    /// The stored value; the default when the key is absent or holds the other kind.
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    /// Changes the value in memory; flush() writes it.
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    /// Writes every value to disk atomically; on failure keeps them in memory and logs a line.
    /// A file that could not be read is never written over: it is read again first (the values
    /// set since then go over it) and the flush fails while it stays unreadable.
    bool flush();

    /// True when a value was set since the last flush that succeeded.
    bool hasUnsavedChanges() const { return m_unsaved; }

    /// Drops what is in memory and reads "settings.json" from the writable directory again
    /// (the host calls this after choosing the directory; tests use it to simulate a restart).
    /// A file that is not a JSON object is kept aside (FileUtils::keepAside) and reads as empty.
    void reload();

private:
    using Values = std::map<std::string, std::variant<int, bool>>;
    /// The values, read from disk on first use.
    Values& values() const;
    void load() const;

    mutable Values m_values;
    mutable bool m_loaded = false;
    mutable FileState m_state = FileState::Missing;
    std::set<std::string> m_changed; ///< keys set since the file was last read
    bool m_unsaved = false;
};

} // namespace engine
