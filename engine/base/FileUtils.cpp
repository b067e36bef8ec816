/*
 * Finds, reads and replaces files. Names are resolved through the search paths, with hits cached,
 * and readFile asks CommitWriter for contents not yet in place before it looks at the disk. A
 * write goes to a temporary file next to its target and is then renamed over it, so a reader meets
 * the old contents or the new, never a part; FileCommit builds its commits of several files from
 * the same steps. Setting the writable path first settles a commit left in that directory, then
 * clears out stale temporary files.
 */
#include "engine/base/FileUtils.h"

#include "engine/base/CommitWriter.h"
#include "engine/base/FileCommit.h"
#include "engine/base/Log.h"

#include <algorithm>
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
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

// Keeps the slash, so "/a/b.txt" gives "/a/" and "/b.txt" gives "/", not an empty string. A bare
// name gives the current directory.
std::string directoryOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

// Absolute, so that files in the writable directory are never looked up in the search paths.
std::string absolutePath(const std::string& dir) {
    std::error_code error;
    auto absolute = std::filesystem::absolute(dir, error);
    // Normalizing works on the text alone and follows no symbolic links: "." in "/home/game"
    // becomes "/home/game/". If the path cannot be made absolute, it is used as given.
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
    // Checked separately because create_directories also returns false when the directory was
    // already there.
    return std::filesystem::is_directory(dir, error);
}

// mkstemp's template ends in six characters it replaces; the marker lets a later start find
// what a killed save left behind.
constexpr const char* kTemporaryMarker = ".tmp.";
constexpr size_t kTemporaryRandomChars = 6;

// The marker must sit exactly six characters before the end and have a name in front of it.
// "save.dat.tmp.Ab12Cd" matches, with the marker at 8 and 8 + 5 + 6 = 19 characters;
// "save.dat.tmp.old" does not.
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

void FileUtils::setFaultHook(FaultHook hook) { FileSeam::setFaultHook(std::move(hook)); }

// The order of the paths is the order of lookup: the first directory that holds a name wins.
void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    m_searchPaths.clear();
    m_fullPathCache.clear();
    for (auto& path : paths)
        addSearchPath(std::move(path));
}

void FileUtils::addSearchPath(std::string dir) {
    m_searchPaths.push_back(withTrailingSeparator(std::move(dir)));
    // Cached hits depend on the list of directories, so they are dropped whenever it changes.
    m_fullPathCache.clear();
}

// Only hits are cached, so a file that appears later is still found. A name found nowhere comes
// back unchanged, and opening it then goes by the working directory.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty() || isAbsolute(name)) return name;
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

// Compares whole path segments with "..": "a/../b" is refused even though it would stay inside,
// while "a..b" passes. The last segment has no slash after it, hence the min with the name's size.
bool FileUtils::isResourceName(const std::string& name) const {
    bool inside = !isAbsolute(name);
    for (size_t from = 0; inside && from <= name.size();) {
        const size_t slash = std::min(name.find('/', from), name.size());
        inside = name.compare(from, slash - from, "..") != 0;
        from = slash + 1;
    }
    // The insert succeeds only the first time, so a name asked for again and again is logged once.
    if (!inside && m_refusedNames.insert(name).second)
        logLine("resource name " + name + " reaches outside the resource folders; refused");
    return inside;
}

bool FileUtils::isFileExist(const std::string& path) const {
    return isRegularFile(fullPathForFilename(path));
}

template <class Bytes>
FileRead::Status FileUtils::readInto(const std::string& path, Bytes& bytes, size_t maxBytes) const {
    const std::string full = fullPathForFilename(path);
    // One failed read may be a passing fault of the device: a second one that succeeds is the truth.
    FileRead::Status status = readOnce(full, bytes, maxBytes);
    // Missing and TooLarge are answers, not faults, and are not tried again. The second try starts
    // clean because readOnce clears the bytes first.
    if (status == FileRead::Status::Failed) status = readOnce(full, bytes, maxBytes);
    return status;
}

// Leaves bytes empty unless the status is Ok, so callers never see part of a file. The limit is
// checked against the stat before opening, which spares reading a file known to be too large, and
// again while reading.
template <class Bytes>
FileRead::Status FileUtils::readOnce(const std::string& full, Bytes& bytes, size_t maxBytes) const {
    bytes.clear();
    struct stat info {};
    if (::stat(full.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? FileRead::Status::Missing : FileRead::Status::Failed;
    if (!S_ISREG(info.st_mode)) return FileRead::Status::Missing;
    if (uint64_t(info.st_size) > maxBytes) return FileRead::Status::TooLarge;
    const int fd = FileSeam::openForReading(full, full);
    // The file can vanish between the stat and the open; that counts as missing too.
    if (fd < 0) return errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed;
    FileRead::Status status = FileRead::Status::Ok;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = FileSeam::read(fd, buffer, sizeof buffer, full);
        if (n < 0) {
            status = FileRead::Status::Failed;
            bytes.clear();
            break;
        }
        if (n == 0) break;
        if (bytes.size() + size_t(n) > maxBytes) { // it grew since the stat
            status = FileRead::Status::TooLarge;
            bytes.clear();
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return status;
}

FileRead FileUtils::readFile(const std::string& path, size_t maxBytes) const {
    FileRead result;
    // A save handed to the writer and not yet in place is what the file holds for this process.
    if (std::optional<std::string> newest = CommitWriter::instance().newestContents(path)) {
        // The limit holds for contents still with the writer just as for a file on disk.
        result.status = newest->size() > maxBytes ? FileRead::Status::TooLarge : FileRead::Status::Ok;
        if (result.status == FileRead::Status::Ok) result.bytes = std::move(*newest);
        return result;
    }
    result.status = readInto(path, result.bytes, maxBytes);
    return result;
}

// Tells a save that does not exist from one whose path is taken by something unreadable as a file,
// such as a directory. readFile calls both Missing; here the second becomes Failed, so a caller
// does not mistake it for a fresh start.
FileRead FileUtils::readSavedFile(const std::string& path, size_t maxBytes) const {
    FileRead result = readFile(path, maxBytes);
    struct stat info {};
    if (result.status == FileRead::Status::Missing && ::stat(fullPathForFilename(path).c_str(), &info) == 0)
        result.status = FileRead::Status::Failed;
    return result;
}

// A failed read gives an empty vector, the same as an empty file; use readFile where the
// difference matters.
std::vector<uint8_t> FileUtils::getFileData(const std::string& path) const {
    std::vector<uint8_t> bytes;
    readInto(path, bytes, std::numeric_limits<size_t>::max());
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& path) const { return readFile(path).bytes; }

void FileUtils::setWritablePath(std::string dir) {
    if (dir.empty()) dir.push_back('.');
    if (!makeDirectories(dir)) logLine("cannot create the writable directory " + dir);
    // Made absolute before recovery, since FileCommit joins its file names directly onto this
    // directory.
    m_writablePath = absolutePath(dir);
    recoverDirectory(m_writablePath);
}

void FileUtils::recoverDirectory(const std::string& dir) const {
    CommitWriter::instance().wait(); // a commit being put in place is no stop's leftover
    // A commit that a kill interrupted is finished (or dropped) first: it needs its temporary files.
    if (FileCommit::recover(dir)) removeStaleTemporaries(dir);
}

// Call this only once recovery has returned true: a journal that is still in place needs the
// temporary files it names. If the directory cannot be opened, the loop has no entries and nothing
// is removed.
void FileUtils::removeStaleTemporaries(const std::string& dir) const {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string path = entry.path().string();
        if (!isTemporaryName(entry.path().filename().string()) || !isRegularFile(path)) continue;
        if (FileSeam::remove(path, path)) logLine("removed " + path + ", left by a save that never finished");
    }
}

bool FileUtils::syncDirectory(const std::string& dir) const {
    return stepAllowed(AtomicWriteStep::SyncDirectory) && FileSeam::syncDirectory(dir);
}

// Moves a file to the first free name, trying "save.dat.bad", then "save.dat.bad2" and so on up to
// 1000. Returns the new path, or an empty string when the file could not be moved.
std::string FileUtils::keepAside(const std::string& path) const {
    for (int n = 1; n <= 1000; ++n) {
        const std::string kept = path + ".bad" + (n == 1 ? std::string() : std::to_string(n));
        // link refuses an existing name, which rename would replace.
        if (FileSeam::link(path, kept, path)) {
            // The link comes before the removal, so a kill between the two leaves the contents
            // under both names rather than neither.
            if (FileSeam::remove(path, path)) {
                FileSeam::syncDirectory(directoryOf(path));
                return kept;
            }
            const std::string reason = std::strerror(errno);
            ::unlink(kept.c_str()); // the original stays where it was
            logLine("could not keep " + path + " aside: " + reason);
            return {};
        }
        if (errno == EEXIST) continue;
        // These errors can mean that hard links are not supported here; others would not be cured
        // by a rename, so the search ends.
        if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) break;
        // A file system without hard links: rename, after checking the name is free.
        if (std::filesystem::exists(kept)) continue;
        if (FileSeam::rename(path, kept, path)) {
            FileSeam::syncDirectory(directoryOf(path));
            return kept;
        }
        break;
    }
    logLine("could not keep " + path + " aside: " + std::strerror(errno));
    return {};
}

void FileUtils::failAtomicWritesAt(AtomicWriteStep step) { m_failingStep = step; }

// Sets EIO so that an injected failure takes the same error path, and gets the same kind of log
// line, as a real one.
bool FileUtils::stepAllowed(AtomicWriteStep step) const {
    if (m_failingStep != step) return true;
    errno = EIO;
    return false;
}

// The temporary file shares the target's directory, because rename cannot cross file systems. On
// success the caller owns the file and must rename or unlink it; on failure it is already gone and
// the reason logged.
std::optional<std::string> FileUtils::writeTemporary(const std::string& target, const std::string& contents,
                                                     bool durable) const {
    std::string temporary = target + kTemporaryMarker + std::string(kTemporaryRandomChars, 'X');
    int fd = -1;
    auto fail = [&](const char* what) -> std::optional<std::string> {
        // Taken first, since the close and unlink below may change errno.
        const std::string reason = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        logLine("could not save " + target + ": " + what + " failed (" + reason + ")");
        return std::nullopt;
    };
    if (!stepAllowed(AtomicWriteStep::Create) || (fd = FileSeam::createTemporary(temporary, target)) < 0) {
        temporary.clear(); // nothing was made: nothing to remove
        return fail("create");
    }
    if (!stepAllowed(AtomicWriteStep::Write) || !FileSeam::writeAll(fd, contents, target))
        return fail("write");
    // The sync must precede the rename, or a power cut could leave the new name on contents that
    // never reached the disk. Cache files skip it for speed.
    if (durable && (!stepAllowed(AtomicWriteStep::Sync) || !FileSeam::sync(fd, target))) return fail("fsync");
    ::fchmod(fd, 0644);
    // fd becomes -1 before the close runs, so that fail() does not close the same descriptor a
    // second time.
    if (!FileSeam::close(std::exchange(fd, -1), target)) return fail("close");
    return temporary;
}

// Neither logs nor removes the temporary file on failure: errno is left for the caller, and a
// commit must keep the file for its journal.
bool FileUtils::putInPlace(const std::string& temporary, const std::string& target) const {
    return stepAllowed(AtomicWriteStep::Rename) && FileSeam::rename(temporary, target, target);
}

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& contents) const {
    return replaceFile(path, contents, true);
}

bool FileUtils::writeCacheFile(const std::string& path, const std::string& contents) const {
    return replaceFile(path, contents, false);
}

// A bare name goes into the writable directory; a path with a slash is used as it is. Without
// durable, both the file's sync and the directory's are skipped, so the swap is still atomic for
// readers but may not survive a power cut.
bool FileUtils::replaceFile(const std::string& path, const std::string& contents, bool durable) const {
    const std::string target = path.find('/') == std::string::npos ? m_writablePath + path : path;
    const std::optional<std::string> temporary = writeTemporary(target, contents, durable);
    if (!temporary) return false;
    if (!putInPlace(*temporary, target)) {
        const std::string reason = std::strerror(errno);
        ::unlink(temporary->c_str());
        logLine("could not save " + target + ": rename failed (" + reason + ")");
        return false;
    }
    // The new contents are in place by now; a failed directory sync leaves only their durability open.
    if (durable && !syncDirectory(directoryOf(target)))
        logLine("saved " + target + ", but the directory fsync failed (" + std::strerror(errno) + ")");
    return true;
}

} // namespace engine
