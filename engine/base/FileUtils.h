#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// Resource lookup and the writable directory. One instance per process.
class FileUtils {
public:
    static FileUtils& instance();

    /// Directories searched in order for resource names.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& searchPaths() const { return m_searchPaths; }

    /// The full path of a resource name: the first search path that holds it; the name itself
    /// when it is absolute or found nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& path) const;

    /// Whole file as bytes; empty (size 0) when missing or unreadable.
    std::vector<uint8_t> getFileData(const std::string& path) const;
    std::string getStringFromFile(const std::string& path) const;

    /// Directory for save files and settings; ends in a separator. Chosen by the host.
    void setWritablePath(std::string dir);
    const std::string& getWritablePath() const { return m_writablePath; }

    /// Replaces a file without ever leaving it half-written: temporary file in the same
    /// directory, fsync, rename over the old one, fsync the directory. On failure the temporary
    /// file is removed, the old file is untouched, one line is logged and false returned.
    bool writeFileAtomically(const std::string& path, const std::string& contents) const;

private:
    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
};

} // namespace engine
