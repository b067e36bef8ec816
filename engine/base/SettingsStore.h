#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

class FileCommit;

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
    /// A file that could not be read is never written over in this run: the flush fails.
    bool flush();
    /// Adds the file's text to a commit of several files; false (a logged line) while the file
    /// could not be read, whose values in memory are only defaults. markSaved() once it is in.
    bool addTo(FileCommit& commit) const;
    void markSaved() { m_unsaved = false; }

    /// True when a value was set since the last flush that succeeded.
    bool hasUnsavedChanges() const { return m_unsaved; }

    /// Drops what is in memory and reads "settings.json" from the writable directory again
    /// (the host calls this after choosing the directory; tests use it to simulate a restart).
    /// A file that is not a JSON object, or larger than kMaxBytes or kMaxKeys, is kept aside
    /// (FileUtils::keepAside) and reads as empty.
    void reload();

    /// Far above any game's use: a file beyond them is damage, not data.
    static constexpr size_t kMaxBytes = 4 * 1024 * 1024;
    static constexpr size_t kMaxKeys = 100000;

private:
    using Values = std::map<std::string, std::variant<int, bool>>;
    /// The values, read from disk on first use.
    Values& values() const;
    void load() const;
    void keepAsideAsDamaged(const std::string& path, const std::string& why) const;

    mutable Values m_values;
    mutable bool m_loaded = false;
    mutable FileState m_state = FileState::Missing;
    bool m_unsaved = false;
};

} // namespace engine
