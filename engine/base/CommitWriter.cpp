/*
 * Queues commits under one mutex and puts them in place one at a time, on the writer thread or on
 * a caller's. work(), commitNow() and finish() all pass through takeNext(), which merges commits,
 * and put(), which releases the lock for the disk work. While m_inFlight is set nobody takes
 * another commit; put() clears it and signals m_changed, which the waiting methods recheck.
 */
#include "engine/base/CommitWriter.h"

#include <utility>

namespace engine {

namespace {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kHasThreads = false;
#else
constexpr bool kHasThreads = true;
#endif

} // namespace

CommitWriter& CommitWriter::instance() {
    static CommitWriter writer;
    return writer;
}

CommitWriter::CommitWriter() : m_inline(!kHasThreads) {}

CommitWriter::~CommitWriter() {
    std::unique_lock<std::mutex> lock(m_mutex);
    stopThread(lock);
}

void CommitWriter::submit(FileCommit commit) {
    if (commit.empty()) return;
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_inline) {
        lock.unlock();
        if (commitNow(std::move(commit))) return;
        lock.lock();
        // The listener is copied and called unlocked, since the mutex is not recursive and a
        // listener calling back into the writer would deadlock.
        const std::function<void()> listener = m_failureListener;
        lock.unlock();
        if (listener) listener();
        return;
    }
    m_queue.push_back(std::move(commit));
    // Started by the first commit, or by the first one after stopThread(), which leaves the thread
    // unjoinable.
    if (!m_thread.joinable()) m_thread = std::thread(&CommitWriter::work, this);
    m_changed.notify_all();
}

bool CommitWriter::commitNow(FileCommit commit) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_inFlight; });
    // The lock is held from the end of the wait until put() marks the commit in flight, so the
    // writer thread cannot take it in between.
    m_queue.push_back(std::move(commit));
    return put(lock, takeNext());
}

void CommitWriter::wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_inFlight; });
}

bool CommitWriter::finish() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_inFlight; });
    std::deque<FileCommit> retries;
    // Emptying m_failed first keeps the check below honest: it then holds only what failed again.
    for (auto& [directory, failed] : std::exchange(m_failed, {}))
        retries.push_back(std::move(failed));
    for (FileCommit& failed : retries) {
        m_queue.push_back(std::move(failed));
        if (!put(lock, takeNext())) ++m_untoldFailures;
    }
    const bool saved = m_failed.empty();
    lock.unlock();
    deliverFailures();
    return saved;
}

std::optional<std::string> CommitWriter::newestContents(const std::string& path) const {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    // The directory keeps its slash: "saves/a.json" splits into "saves/" and "a.json".
    const std::string directory = path.substr(0, slash + 1);
    const std::string name = path.substr(slash + 1);
    auto from = [&](const FileCommit& commit) -> const std::string* {
        return commit.directory() == directory ? commit.contentsOf(name) : nullptr;
    };
    std::lock_guard<std::mutex> guard(m_mutex);
    // Newest first: the queue from its back, then the commit in flight, which was taken before
    // those still queued.
    for (auto queued = m_queue.rbegin(); queued != m_queue.rend(); ++queued)
        if (const std::string* contents = from(*queued)) return *contents;
    if (m_inFlight)
        if (const std::string* contents = from(*m_inFlight)) return *contents;
    return std::nullopt; // a failed commit's files are not in place: the disk's are what is there
}

void CommitWriter::setFailureListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_failureListener = std::move(listener);
}

void CommitWriter::deliverFailures() {
    std::unique_lock<std::mutex> lock(m_mutex);
    const int failures = std::exchange(m_untoldFailures, 0);
    const std::function<void()> listener = m_failureListener;
    lock.unlock();
    for (int i = 0; i < failures && listener; ++i)
        listener();
}

void CommitWriter::setInline(bool inlineCommits) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (inlineCommits) stopThread(lock);
    m_inline = inlineCommits || !kHasThreads;
}

bool CommitWriter::isInline() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_inline;
}

void CommitWriter::forgetFailures() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_inFlight; });
    m_failed.clear();
    m_untoldFailures = 0;
}

void CommitWriter::work() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // Stopping does not cut the queue short: the loop returns only once it is empty.
        m_changed.wait(lock, [this] { return !m_inFlight && (m_stopping || !m_queue.empty()); });
        if (m_queue.empty()) return; // stopping, everything handed over is in place or kept
        if (!put(lock, takeNext())) ++m_untoldFailures;
    }
}

std::shared_ptr<const FileCommit> CommitWriter::takeNext() {
    FileCommit next = std::move(m_queue.front());
    m_queue.pop_front();
    // Only neighbours fold, which keeps the order between directories: A, A, B, A becomes A, B, A.
    while (!m_queue.empty() && m_queue.front().directory() == next.directory()) {
        next.fold(std::move(m_queue.front()));
        m_queue.pop_front();
    }
    if (auto failed = m_failed.find(next.directory()); failed != m_failed.end()) {
        FileCommit under = std::move(failed->second);
        m_failed.erase(failed);
        // The failed commit is older, so it goes underneath and the newer contents win where both
        // hold a file.
        under.fold(std::move(next));
        next = std::move(under);
    }
    return std::make_shared<const FileCommit>(std::move(next));
}

bool CommitWriter::put(std::unique_lock<std::mutex>& lock, std::shared_ptr<const FileCommit> commit) {
    m_inFlight = commit;
    lock.unlock();
    const bool inPlace = commit->put();
    lock.lock();
    // The directory's earlier failure is already folded into this commit, so storing it loses
    // nothing.
    if (!inPlace) m_failed.insert_or_assign(commit->directory(), *commit);
    m_inFlight.reset();
    m_changed.notify_all();
    return inPlace;
}

void CommitWriter::stopThread(std::unique_lock<std::mutex>& lock) {
    if (!m_thread.joinable()) return;
    m_stopping = true;
    m_changed.notify_all();
    // The thread needs the mutex to drain the queue and leave, so joining with it held would hang.
    lock.unlock();
    m_thread.join();
    lock.lock();
    m_stopping = false;
}

} // namespace engine
