/*
 * Steps into file operations through the seam's fault hook, which runs on the thread doing the
 * operation. The writer and the test's thread share the flags under one mutex, and one condition
 * variable announces both "held" and "opened".
 */
#include "tests/support/WriterGate.h"

#include "engine/base/CommitWriter.h"
#include "engine/base/FileCommit.h"

#include <cerrno>

using namespace engine;

WriterGate::WriterGate() {
    CommitWriter::instance().setInline(false);
    FileSeam::setFaultHook([this](FileOp op, const std::string& path) { return onOperation(op, path); });
}

WriterGate::~WriterGate() {
    // Must come before setInline(true), which waits for the writer: a writer still held here would
    // never finish.
    open();
    stopFailing();
    CommitWriter::instance().setInline(true); // waits for the writer
    // The hook captures this, so it goes before the members do.
    FileSeam::setFaultHook({});
}

void WriterGate::waitUntilHeld() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_held || m_open; });
}

void WriterGate::open() {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_open = true;
    m_changed.notify_all();
}

void WriterGate::failOn(const std::string& pathEnd) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_failing = pathEnd;
}

void WriterGate::stopFailing() { failOn({}); }

int WriterGate::journals() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_journals;
}

int WriterGate::onOperation(FileOp op, const std::string& path) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (op == FileOp::Rename && path.ends_with(FileCommit::kJournalName)) ++m_journals;
    if (std::this_thread::get_id() != m_tester) {
        m_held = true;
        m_changed.notify_all();
        // Waiting releases the mutex, so open() and failOn() can get in meanwhile.
        m_changed.wait(lock, [this] { return m_open; });
    }
    return !m_failing.empty() && path.ends_with(m_failing) ? EIO : 0;
}
