#pragma once

#include "engine/base/FileSeam.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

/// The steps of an atomic write, for making one of them fail in tests.
enum class AtomicWriteStep { None, Create, Write, Sync, Rename, SyncDirectory };

/// What reading a whole file found: a file that is not there is not a file that failed to read,
/// nor one larger than the reader allows (whose bytes are not read).
struct FileRead {
    enum class Status { Ok, Missing, Failed, TooLarge };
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
    /// True for a name that stays inside the search paths: relative, without a ".." part. Names
    /// that resource files give (pictures, sheets, layouts) must be such; for any other one
    /// (an absolute path, "../x") it prints one diagnostic line a name and returns false.
    bool isResourceName(const std::string& name) const;
    /// True when a file exists at the path (resolve names with fullPathForFilename first).
    bool isFileExist(const std::string& path) const;

    /// Whole file, telling a missing file (or a directory) from one that could not be read. A
    /// read that fails is tried once more before it counts as failed.
    FileRead readFile(const std::string& path, size_t maxBytes = std::numeric_limits<size_t>::max()) const;
    /// readFile for the player's own files: anything standing in the file's place that is no
    /// file (a directory) is one that cannot be read, never a missing one that may be written.
    FileRead readSavedFile(const std::string& path,
                           size_t maxBytes = std::numeric_limits<size_t>::max()) const;
    /// Whole file as bytes; empty (size 0) when missing or unreadable.
    std::vector<uint8_t> getFileData(const std::string& path) const;
    /// Whole file as text; empty when missing or unreadable.
    std::string getStringFromFile(const std::string& path) const;

    /// Directory for save files and settings, as an absolute path ending in a separator. Chosen
    /// by the host (created when missing); the working directory until then.
    /// Runs recoverDirectory on it.
    void setWritablePath(std::string dir);
    /// What a start does to a directory of saves: finishes (or drops) a commit that a stop
    /// interrupted (FileCommit::recover), then removes the temporary files of saves that never
    /// finished.
    void recoverDirectory(const std::string& dir) const;
    const std::string& getWritablePath() const { return m_writablePath; }

    /// Replaces a file without ever leaving it half-written: temporary file in the same
    /// directory, fsync, rename over the old one, fsync the directory. On failure the temporary
    /// file is removed, the old file is untouched, one line is logged and false returned. A
    /// failed directory fsync is logged but counts as written: the new contents are in place.
    /// A bare file name (no directory part) is taken inside the writable directory.
    bool writeFileAtomically(const std::string& path, const std::string& contents) const;
    /// The same without the fsyncs, for a file whose loss costs only time (what a cache keeps):
    /// never seen half-written, but a power cut may take it, and it waits for no disk.
    bool writeCacheFile(const std::string& path, const std::string& contents) const;
    /// The first half of an atomic write: contents in a new temporary file beside target,
    /// fsynced (unless not durable) and closed. Its path, or nullopt (nothing left behind, one
    /// line logged).
    std::optional<std::string> writeTemporary(const std::string& target, const std::string& contents,
                                              bool durable = true) const;
    /// The second half: renames the temporary file over target; false (errno set) on failure.
    bool putInPlace(const std::string& temporary, const std::string& target) const;
    /// Makes the directory's entries (renames, removals) durable.
    bool syncDirectory(const std::string& dir) const;

    /// Moves a file aside as path + ".bad", or ".bad2", ".bad3"... when that name is taken, so
    /// that no kept copy ever replaces another. The new path, or empty (one line logged).
    std::string keepAside(const std::string& path) const;

    /// Test seam: every later atomic write fails at this step (None restores normal writes).
    void failAtomicWritesAt(AtomicWriteStep step);
    using FaultHook = FileSeam::FaultHook;
    /// Test seam for injected faults (FileSeam::setFaultHook); an empty hook restores normal operation.
    void setFaultHook(FaultHook hook);

private:
    /// Appends the whole file to bytes (a string or a byte vector), so neither reader copies it.
    template <class Bytes>
    FileRead::Status readInto(const std::string& path, Bytes& bytes, size_t maxBytes) const;
    template <class Bytes>
    FileRead::Status readOnce(const std::string& full, Bytes& bytes, size_t maxBytes) const;
    /// False (errno EIO) when the atomic-write test seam makes this step fail.
    bool stepAllowed(AtomicWriteStep step) const;
    void removeStaleTemporaries(const std::string& dir) const;
    bool replaceFile(const std::string& path, const std::string& contents, bool durable) const;

    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    mutable std::unordered_map<std::string, std::string> m_fullPathCache; ///< found names only
    mutable std::unordered_set<std::string> m_refusedNames;               ///< told once each
    std::atomic<AtomicWriteStep> m_failingStep{AtomicWriteStep::None};    ///< read by the writer thread too
};

} // namespace engine
