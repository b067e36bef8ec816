#pragma once

#include "engine/base/FileCommit.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

/// Puts FileCommits in place on a thread of its own, in the order they were handed over, so that
/// the fsyncs of a save never hold up the frame. Commits of one directory still waiting are folded
/// into one (a later one's file replaces an earlier one's): the files then hold the state after
/// the last of them, never a state between. A commit that fails is kept and folded under the next
/// one of its directory, so nothing after it lands without it; finish() tries it once more. A
/// build without threads (the browser's) commits on the caller's thread, as does the test seam
/// and a program that forks (a child has no writer thread: fork only while inline).
class CommitWriter {
public:
    static CommitWriter& instance();
    /// Commits what is still queued.
    ~CommitWriter();
    CommitWriter(const CommitWriter&) = delete;
    CommitWriter& operator=(const CommitWriter&) = delete;

    /// Hands the commit over and returns at once (inline: once it is in place or has failed).
    void submit(FileCommit commit);
    /// Commits on the caller's thread after every commit handed over before, with any failed one
    /// of its directory; true when in place.
    bool commitNow(FileCommit commit);
    /// Returns once every commit handed over so far is in place or has failed.
    void wait();
    /// wait(), then tries once more every commit that failed, then tells the failures; true when
    /// nothing is left unsaved. The exit and the move to the background call it.
    bool finish();

    /// What the newest commit handed over and still on its way (queued or being put in place)
    /// gives the file at the path, if any: a read of it must see that, not the older file on disk.
    std::optional<std::string> newestContents(const std::string& path) const;

    /// Called on the game thread for every commit handed over that failed: at once when inline,
    /// else from deliverFailures().
    void setFailureListener(std::function<void()> listener);
    /// The game thread's frame calls it: tells the listener of the failures found since.
    void deliverFailures();

    /// Test seam (and the browser build, always): commits on the caller's thread. Waits for the
    /// writer thread and stops it when turned on.
    void setInline(bool inlineCommits);
    bool isInline() const;
    /// Tests: what a new process would know of earlier saves, nothing: waits, then drops the
    /// failed commits and the failures not yet told.
    void forgetFailures();

private:
    CommitWriter();
    void work();
    /// Takes the next commit to put in place: the oldest queued one with the later ones of its
    /// directory folded over it, and the failed one of its directory under it. Lock held.
    std::shared_ptr<const FileCommit> takeNext();
    /// Puts a taken commit in place with the lock released, then keeps it if it failed.
    bool put(std::unique_lock<std::mutex>& lock, std::shared_ptr<const FileCommit> commit);
    void stopThread(std::unique_lock<std::mutex>& lock);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<FileCommit> m_queue;
    std::shared_ptr<const FileCommit> m_inFlight; ///< being put in place, outside the lock
    std::map<std::string, FileCommit> m_failed;   ///< by directory: not in place yet
    int m_untoldFailures = 0;
    std::function<void()> m_failureListener;
    bool m_inline;
    bool m_stopping = false;
    std::thread m_thread; ///< runs while not inline and something was handed over
};

} // namespace engine
