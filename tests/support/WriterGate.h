#pragma once

#include "engine/base/FileSeam.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

/// Holds the commit writer's thread at its first file operation until opened, so that a test
/// knows a commit is being written while it hands over more; counts the journals put in place
/// (one a commit). The thread that made the gate is never held. Installed for its lifetime as
/// the file seam's hook, with the writer thread turned on.
class WriterGate {
public:
    WriterGate();
    /// Opens, waits for the writer and turns it inline again.
    ~WriterGate();
    WriterGate(const WriterGate&) = delete;
    WriterGate& operator=(const WriterGate&) = delete;

    /// Returns once the writer thread is held inside a commit.
    void waitUntilHeld();
    void open();
    /// Every later operation (of any thread) on a path ending in the name fails (EIO) until
    /// stopFailing().
    void failOn(const std::string& pathEnd);
    void stopFailing();
    int journals() const;

private:
    int onOperation(engine::FileOp op, const std::string& path);

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    const std::thread::id m_tester = std::this_thread::get_id();
    bool m_open = false;
    bool m_held = false;
    std::string m_failing;
    int m_journals = 0;
};
