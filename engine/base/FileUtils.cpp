#include "engine/base/FileUtils.h"

#include "engine/base/Log.h"

#include <cerrno>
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
    return std::filesystem::is_directory(dir, error);
}

bool writeAll(int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        ssize_t n = ::write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

bool syncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    // Some file systems cannot sync a directory (EINVAL); the rename is then as durable as it gets.
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}
} // namespace

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

FileUtils::FileUtils() : m_writablePath(absolutePath(".")) {}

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

std::vector<uint8_t> FileUtils::getFileData(const std::string& path) const {
    std::vector<uint8_t> bytes;
    std::string full = fullPathForFilename(path);
    if (!isRegularFile(full)) return bytes;
    FILE* file = std::fopen(full.c_str(), "rb");
    if (!file) return bytes;
    uint8_t buffer[64 * 1024];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    if (std::ferror(file)) bytes.clear();
    std::fclose(file);
    return bytes;
}

std::string FileUtils::getStringFromFile(const std::string& path) const {
    auto bytes = getFileData(path);
    return std::string(bytes.begin(), bytes.end());
}

void FileUtils::setWritablePath(std::string dir) {
    if (dir.empty()) dir.push_back('.');
    if (!makeDirectories(dir)) logLine("cannot create the writable directory " + dir);
    m_writablePath = absolutePath(dir);
}

void FileUtils::failAtomicWritesAt(AtomicWriteStep step) { m_failingStep = step; }

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& contents) const {
    std::string target = path.find('/') == std::string::npos ? m_writablePath + path : path;
    std::string temporary = target + ".XXXXXX";
    int fd = -1;
    // Runs one step unless the test seam makes it fail; false (with errno set) on failure.
    auto step = [this](AtomicWriteStep which, auto&& action) {
        if (m_failingStep != which) return bool(action());
        errno = EIO;
        return false;
    };
    auto fail = [&](const char* what, bool temporaryExists) {
        std::string reason = std::strerror(errno);
        if (fd >= 0) ::close(fd);
        if (temporaryExists) ::unlink(temporary.c_str());
        logLine("could not save " + target + ": " + what + " failed (" + reason + ")");
        return false;
    };

    if (!step(AtomicWriteStep::Create, [&] { return (fd = ::mkstemp(temporary.data())) >= 0; }))
        return fail("create", false);
    if (!step(AtomicWriteStep::Write, [&] { return writeAll(fd, contents); })) return fail("write", true);
    if (!step(AtomicWriteStep::Sync, [&] { return ::fsync(fd) == 0; })) return fail("fsync", true);
    ::fchmod(fd, 0644);
    int closing = std::exchange(fd, -1);
    if (::close(closing) != 0) return fail("close", true);
    if (!step(AtomicWriteStep::Rename, [&] { return ::rename(temporary.c_str(), target.c_str()) == 0; }))
        return fail("rename", true);
    // The new contents are in place by now; a failed directory sync leaves only their durability open.
    if (!step(AtomicWriteStep::SyncDirectory, [&] { return syncDirectory(directoryOf(target)); }))
        return fail("directory fsync", false);
    return true;
}

} // namespace engine
