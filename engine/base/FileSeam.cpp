/*
 * Runs file system calls behind one shared, replaceable fault hook. A call passes through
 * allowed() first; when the hook returns a non-zero errno, the call reports failure with that
 * errno, just as a real fault would. The hook may be swapped on one thread while another is
 * saving, so the pointer to it is read and written under a lock, but the hook itself runs outside
 * that lock.
 */
#include "engine/base/FileSeam.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

/// The installed hook, behind a gate: saves run on the writer thread while a test installs one on
/// its own. Never destroyed: the writer may still save while the process exits.
struct HookState {
    // Guards only the pointer below; it is never held while a hook runs.
    std::mutex gate;
    std::shared_ptr<FileSeam::FaultHook> installed;
};

HookState& hookState() {
    static HookState* state = new HookState;
    return *state;
}

} // namespace

void FileSeam::setFaultHook(FaultHook hook) {
    // Built before the lock is taken, to keep the locked part short. An empty hook becomes null,
    // which allowed() reads as permission.
    std::shared_ptr<FaultHook> replacement = hook ? std::make_shared<FaultHook>(std::move(hook)) : nullptr;
    HookState& state = hookState();
    std::lock_guard<std::mutex> guard(state.gate);
    state.installed = std::move(replacement);
}

// The copied shared_ptr keeps a hook alive through its call even if setFaultHook replaces it
// meanwhile, and a hook that itself calls setFaultHook does not deadlock.
bool FileSeam::allowed(FileOp op, const std::string& subject) {
    std::shared_ptr<FaultHook> installed;
    {
        HookState& state = hookState();
        std::lock_guard<std::mutex> guard(state.gate);
        installed = state.installed;
    }
    if (!installed) return true;
    const int error = (*installed)(op, subject);
    if (error == 0) return true;
    errno = error;
    return false;
}

int FileSeam::openForReading(const std::string& path, const std::string& subject) {
    return allowed(FileOp::Open, subject) ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC) : -1;
}

int FileSeam::createTemporary(std::string& pathTemplate, const std::string& subject) {
    return allowed(FileOp::Open, subject) ? ::mkstemp(pathTemplate.data()) : -1;
}

// The hook is asked once per call, not again for each EINTR retry.
ssize_t FileSeam::read(int fd, void* buffer, size_t size, const std::string& subject) {
    if (!allowed(FileOp::Read, subject)) return -1;
    ssize_t n;
    do
        n = ::read(fd, buffer, size);
    while (n < 0 && errno == EINTR);
    return n;
}

// A write may accept only part: if 4 of 10 bytes go, the next round writes 6 from offset 4. The
// hook is asked before each round, and not at all for empty contents.
bool FileSeam::writeAll(int fd, const std::string& bytes, const std::string& subject) {
    size_t done = 0;
    while (done < bytes.size()) {
        if (!allowed(FileOp::Write, subject)) return false;
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

bool FileSeam::sync(int fd, const std::string& subject) {
    return allowed(FileOp::Sync, subject) && ::fsync(fd) == 0;
}

bool FileSeam::close(int fd, const std::string& subject) {
    if (!allowed(FileOp::Close, subject)) {
        const int injected = errno;
        ::close(fd);
        errno = injected;
        return false;
    }
    // Not retried on EINTR: on Linux the descriptor is already released, and its number may by
    // then belong to another thread's file.
    return ::close(fd) == 0;
}

bool FileSeam::rename(const std::string& from, const std::string& to, const std::string& subject) {
    return allowed(FileOp::Rename, subject) && ::rename(from.c_str(), to.c_str()) == 0;
}

bool FileSeam::link(const std::string& from, const std::string& to, const std::string& subject) {
    return allowed(FileOp::Rename, subject) && ::link(from.c_str(), to.c_str()) == 0;
}

bool FileSeam::remove(const std::string& path, const std::string& subject) {
    return allowed(FileOp::Remove, subject) && ::unlink(path.c_str()) == 0;
}

// The hook is asked twice, for the open and for the sync, so one call can count as two operations.
bool FileSeam::syncDirectory(const std::string& dir) {
    const int fd = allowed(FileOp::Open, dir) ? ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (fd < 0) return false;
    // Some file systems cannot sync a directory (EINVAL); the rename is then as durable as it gets.
    const bool ok = (allowed(FileOp::SyncDirectory, dir) && ::fsync(fd) == 0) || errno == EINVAL;
    ::close(fd);
    return ok;
}

} // namespace engine
