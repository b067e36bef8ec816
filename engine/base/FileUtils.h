#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// The steps of an atomic write, for making one of them fail in tests.
enum class AtomicWriteStep { None, Create, Write, Sync, Rename, SyncDirectory };

/// The machine's file operations, as the fault hook sees them.
enum class FileOp { Open, Read, Write, Sync, Close, Rename, SyncDirectory, Remove };

/// What reading a whole file found: a file that is not there is not a file that failed to read.
struct FileRead {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Missing;
    std::string bytes;
};

/// Resource lookup and the writable directory. One instance per process.
class FileUtils {
public:
    static FileUtils& instance();
    FileUtils();

    /// Directories searched in order for resource names.
    void setSearchPaths(std::vector<std::string> paths);
    /// Appends a directory to the search paths.
    void addSearchPath(std::string dir);
    const std::vector<std::string>& searchPaths() const { return m_searchPaths; }

    /// The full path of a resource name: the first search path that holds it; the name itself
    /// when it is absolute or found nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    /// True when a file exists at the path (resolve names with fullPathForFilename first).
    bool isFileExist(const std::string& path) const;

    /// Whole file, telling a missing file (or a directory) from one that could not be read.
    FileRead readFile(const std::string& path) const;
    /// Whole file as bytes; empty (size 0) when missing or unreadable.
    std::vector<uint8_t> getFileData(const std::string& path) const;
    /// Whole file as text; empty when missing or unreadable.
    std::string getStringFromFile(const std::string& path) const;

    /// Directory for save files and settings, as an absolute path ending in a separator. Chosen
    /// by the host (created when missing); the working directory until then.
    void setWritablePath(std::string dir);
    const std::string& getWritablePath() const { return m_writablePath; }

    /// Replaces a file without ever leaving it half-written: temporary file in the same
    /// directory, fsync, rename over the old one, fsync the directory. On failure the temporary
    /// file is removed, the old file is untouched, one line is logged and false returned. A
    /// failed directory fsync is logged but counts as written: the new contents are in place.
    /// A bare file name (no directory part) is taken inside the writable directory.
    bool writeFileAtomically(const std::string& path, const std::string& contents) const;

    /// Moves a file aside as path + ".bad", or ".bad2", ".bad3"... when that name is taken, so
    /// that no kept copy ever replaces another. The new path, or empty (one line logged).
    std::string keepAside(const std::string& path) const;

    /// Test seam: every later atomic write fails at this step (None restores normal writes).
    void failAtomicWritesAt(AtomicWriteStep step);
    /// Called before every file operation: a non-zero errno makes it fail without running.
    using FaultHook = std::function<int(FileOp op, const std::string& path)>;
    /// Test seam for injected faults; an empty hook restores normal operation.
    void setFaultHook(FaultHook hook);

private:
    /// False (errno set) when the fault hook makes this operation fail.
    bool allowed(FileOp op, const std::string& path) const;
    /// Appends the whole file to bytes (a string or a byte vector), so neither reader copies it.
    template <class Bytes> FileRead::Status readInto(const std::string& path, Bytes& bytes) const;
    bool syncDirectory(const std::string& dir) const;
    void removeStaleTemporaries() const;

    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    mutable std::unordered_map<std::string, std::string> m_fullPathCache; ///< found names only
    AtomicWriteStep m_failingStep = AtomicWriteStep::None;
    FaultHook m_faultHook;
};

} // namespace engine
