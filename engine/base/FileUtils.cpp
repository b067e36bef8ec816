/*
 * Finds resources along the search paths, reads whole files, and replaces or sets aside save files
 * so that a failure part-way leaves the old contents in place. Reads resolve names through the
 * search paths but leave absolute paths alone. The fault hook is asked before the main file
 * operations and reports through errno, so an injected failure takes the same route as a real one.
 */
#include "engine/base/FileUtils.h"

#include "engine/base/Log.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {
bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string withTrailingSeparator(std::string dir) {
    // An empty directory stays empty: adding '/' would turn a relative lookup into one at the
    // root.
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// Keeps the slash, so "/save/a.json" gives "/save/" and a file directly under the root gives "/"
// rather than an empty string.
std::string directoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Absolute, so that files in the writable directory are never looked up in the search paths.
std::string absolutePath(const std::string& dir) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(dir, error);
    return withTrailingSeparator(error ? dir : absolute.lexically_normal().string());
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Creates the directory and its parents; true when it exists afterwards.
bool makeDirectories(const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // Asks whether the directory is there instead of using create_directories' result, which is
    // false when nothing had to be created.
    return std::filesystem::is_directory(dir, error);
}

// mkstemp's template ends in six characters it replaces; the marker lets a later start find
// what a killed save left behind.
constexpr const char* kTemporaryMarker = ".tmp.";
constexpr size_t kTemporaryRandomChars = 6;

// In "myhero.json.tmp.Ab12Cd" the marker starts at 11, and 11 + 5 + 6 is the full length of 22. A
// name that begins with the marker is refused, as no target name precedes it.
bool isTemporaryName(const std::string& name) {
    const size_t at = name.rfind(kTemporaryMarker);
    return at != std::string::npos && at > 0 &&
           name.size() == at + std::strlen(kTemporaryMarker) + kTemporaryRandomChars;
}
} // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

// A file-size limit must fail the write, not kill the game with SIGXFSZ.
FileUtils::FileUtils() : m_writablePath(absolutePath(".")) { std::signal(SIGXFSZ, SIG_IGN); }

// Sets errno just as a failed system call would, so callers can test both in one expression and
// log the reason the same way.
bool FileUtils::allowed(FileOp op, const std::string& path) const {
    if (!m_faultHook) return true;
    const int error = m_faultHook(op, path);
    if (error == 0) return true;
    errno = error;
    return false;
}

void FileUtils::setFaultHook(FaultHook hook) { m_faultHook = std::move(hook); }

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    m_searchPaths.clear();
    m_fullPathCache.clear();
    for (auto& path : paths)
        addSearchPath(std::move(path));
}

void FileUtils::addSearchPath(std::string dir) {
    m_searchPaths.push_back(withTrailingSeparator(std::move(dir)));
    m_fullPathCache.clear();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || isAbsolute(name)) return name;
    // A cached path is returned without checking the disk again. Misses are not cached, so a file
    // created later can still be found.
    if (auto cached = m_fullPathCache.find(name); cached != m_fullPathCache.end()) return cached->second;
    for (const auto& dir : m_searchPaths) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) {
            m_fullPathCache.emplace(name, candidate);
            return candidate;
        }
    }
    return name;
}

bool FileUtils::isFileExist(const std::string& path) const {
    return isRegularFile(fullPathForFilename(path));
}

template <class Bytes> FileRead::Status FileUtils::readInto(const std::string& path, Bytes& bytes) const {
    const std::string full = fullPathForFilename(path);
    struct stat info {};
    // Missing means that no regular file is there: ENOTDIR says a parent in the path is not a
    // directory. Other errors are Failed, because the file may exist and hold data.
    if (::stat(full.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Status::Missing : FileRead::Status::Failed;
    if (!S_ISREG(info.st_mode)) return FileRead::Status::Missing;
    int fd = -1;
    // The file can disappear between stat and open, so ENOENT is still Missing here.
    if (!allowed(FileOp::Open, full) || (fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC)) < 0)
        return errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed;
    FileRead::Status status = FileRead::Status::Ok;
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = allowed(FileOp::Read, full) ? ::read(fd, buffer, sizeof buffer) : -1;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            status = FileRead::Status::Failed;
            // Drops what was read so far, so a caller never takes the first part of a file for the
            // whole.
            bytes.clear();
            break;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return status;
}

FileRead FileUtils::readFile(const std::string& path) const {
    FileRead result;
    result.status = readInto(path, result.bytes);
    return result;
}

std::vector<uint8_t> FileUtils::getFileData(const std::string& path) const {
    std::vector<uint8_t> bytes;
    readInto(path, bytes);
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& path) const { return readFile(path).bytes; }

void FileUtils::setWritablePath(std::string dir) {
    if (dir.empty()) dir.push_back('.');
    // A failure here is only logged; the path is adopted all the same, and later saves report
    // their own errors.
    if (!makeDirectories(dir)) logLine("cannot create the writable directory " + dir);
    m_writablePath = absolutePath(dir);
    removeStaleTemporaries();
}

// Looks only at the directory itself, not below it. A save in progress uses the same name pattern,
// so this must not run while one is being written there.
void FileUtils::removeStaleTemporaries() const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(m_writablePath, error)) {
        const std::string path = entry.path().string();
        if (!isTemporaryName(entry.path().filename().string()) || !isRegularFile(path)) continue;
        if (allowed(FileOp::Remove, path) && ::unlink(path.c_str()) == 0)
            logLine("removed " + path + ", left by a save that never finished");
    }
}

// fsync on a file does not cover its directory entry, so a rename needs this second sync to
// survive a power loss.
bool FileUtils::syncDirectory(const std::string& dir) const {
    int fd = allowed(FileOp::Open, dir) ? ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (fd < 0) return false;
    // Some file systems cannot sync a directory (EINVAL); the rename is then as durable as it gets.
    bool ok = (allowed(FileOp::SyncDirectory, dir) && ::fsync(fd) == 0) || errno == EINVAL;
    ::close(fd);
    return ok;
}

std::string FileUtils::keepAside(const std::string& path) const {
    // The first try is ".bad", the second ".bad2", and the last ".bad1000".
    for (int n = 1; n <= 1000; ++n) {
        const std::string kept = path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
        // link refuses an existing name, which rename would replace.
        if (!allowed(FileOp::Rename, path)) break;
        // Link first, unlink second: at every moment the data has at least one name.
        if (::link(path.c_str(), kept.c_str()) == 0) {
            if (allowed(FileOp::Remove, path) && ::unlink(path.c_str()) == 0) {
                syncDirectory(directoryOf(path));
                return kept;
            }
            // Taken before the unlink below, which may change errno.
            const std::string reason = std::strerror(errno);
            ::unlink(kept.c_str()); // the original stays where it was
            logLine("could not keep " + path + " aside: " + reason);
            return {};
        }
        if (errno == EEXIST) continue;
        // A file system without hard links: rename, after checking the name is free.
        if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) break;
        // rename would silently replace an earlier kept copy, so a taken name moves on to the next
        // number.
        if (std::filesystem::exists(kept)) continue;
        if (::rename(path.c_str(), kept.c_str()) == 0) {
            syncDirectory(directoryOf(path));
            return kept;
        }
        break;
    }
    logLine("could not keep " + path + " aside: " + std::strerror(errno));
    return {};
}

void FileUtils::failAtomicWritesAt(AtomicWriteStep step) { m_failingStep = step; }

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& contents) const {
    std::string target = path.find('/') == std::string::npos ? m_writablePath + path : path;
    // The temporary sits beside its target because rename cannot cross file systems. mkstemp
    // replaces the X's in this string, so later steps use the real name.
    std::string temporary = target + kTemporaryMarker + std::string(kTemporaryRandomChars, 'X');
    int fd = -1;
    // Runs one step unless a test seam makes it fail; false (with errno set) on failure.
    auto step = [this, &target](AtomicWriteStep which, FileOp op, auto&& action) {
        if (m_failingStep == which) {
            errno = EIO;
            return false;
        }
        return allowed(op, target) && bool(action());
    };
    auto fail = [&](const char* what, bool temporaryExists) {
        // The reason is read first, since close and unlink can overwrite errno.
        std::string reason = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        if (temporaryExists) ::unlink(temporary.c_str());
        logLine("could not save " + target + ": " + what + " failed (" + reason + ")");
        return false;
    };
    auto writeAll = [&] {
        size_t done = 0;
        while (done < contents.size()) {
            if (!allowed(FileOp::Write, target)) return false;
            // write may take only part: of 100 bytes it may accept 60, and the next round then
            // offers the remaining 40 from offset 60. Empty contents skip the loop and produce an
            // empty file.
            ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n == 0) errno = ENOSPC;
            if (n <= 0) return false;
            done += size_t(n);
        }
        return true;
    };

    if (!step(AtomicWriteStep::Create, FileOp::Open, [&] { return (fd = ::mkstemp(temporary.data())) >= 0; }))
        return fail("create", false);
    if (!step(AtomicWriteStep::Write, FileOp::Write, writeAll)) return fail("write", true);
    // The data must reach the disk before the rename; otherwise a crash could leave the final name
    // on a file with missing contents.
    if (!step(AtomicWriteStep::Sync, FileOp::Sync, [&] { return ::fsync(fd) == 0; }))
        return fail("fsync", true);
    ::fchmod(fd, 0644);
    // Clearing fd keeps fail from closing the descriptor a second time.
    int closing = std::exchange(fd, -1);
    if (!allowed(FileOp::Close, target)) {
        // The real descriptor is closed even for an injected failure, and the injected errno is
        // put back for the log line.
        const int injected = errno;
        ::close(closing);
        errno = injected;
        return fail("close", true);
    }
    // Some file systems report a write error only on close, so this is checked while the old file
    // is still in place.
    if (::close(closing) != 0) return fail("close", true);
    if (!step(AtomicWriteStep::Rename, FileOp::Rename,
              [&] { return ::rename(temporary.c_str(), target.c_str()) == 0; }))
        return fail("rename", true);
    // The new contents are in place by now; a failed directory sync leaves only their durability open.
    if (!step(AtomicWriteStep::SyncDirectory, FileOp::SyncDirectory,
              [&] { return syncDirectory(directoryOf(target)); }))
        logLine("saved " + target + ", but the directory fsync failed (" + std::strerror(errno) + ")");
    return true;
}

} // namespace engine
