#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <sys/types.h>

namespace engine {

/// The machine's file operations, as the fault hook sees them.
enum class FileOp { Open, Read, Write, Sync, Close, Rename, SyncDirectory, Remove };

/// The only place that makes the file system calls of saving and reading. Each call asks the fault
/// hook first and then performs the operation itself, so a hook that counts sees exactly the
/// operations that ran: a call left out is missing from the count. `subject` is the file the call
/// is for (the target of a temporary file), which is what the hook is told.
class FileSeam {
public:
    /// Called before every operation: a non-zero errno makes it fail without running.
    using FaultHook = std::function<int(FileOp op, const std::string& path)>;
    /// Test seam for injected faults; an empty hook restores normal operation.
    static void setFaultHook(FaultHook hook);

    /// A descriptor, or -1 with errno set.
    static int openForReading(const std::string& path, const std::string& subject);
    /// Creates a new file from a mkstemp template (which it fills in); a descriptor or -1.
    static int createTemporary(std::string& pathTemplate, const std::string& subject);
    /// Bytes read (0 at the end), or -1 with errno set; EINTR is retried.
    static ssize_t read(int fd, void* buffer, size_t size, const std::string& subject);
    /// Writes all of it; false with errno set (ENOSPC for a write that made no progress).
    static bool writeAll(int fd, const std::string& bytes, const std::string& subject);
    static bool sync(int fd, const std::string& subject);
    /// Closes the descriptor whatever the hook says; false when the close (or the hook) failed.
    static bool close(int fd, const std::string& subject);
    static bool rename(const std::string& from, const std::string& to, const std::string& subject);
    /// A hard link (counted as a rename: it puts a file under a new name).
    static bool link(const std::string& from, const std::string& to, const std::string& subject);
    static bool remove(const std::string& path, const std::string& subject);
    /// Makes the directory's entries durable; a file system that cannot (EINVAL) counts as done.
    static bool syncDirectory(const std::string& dir);

private:
    /// False (errno set) when the fault hook makes this operation fail.
    static bool allowed(FileOp op, const std::string& subject);
};

} // namespace engine
