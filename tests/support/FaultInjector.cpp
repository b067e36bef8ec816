/*
 * Sits in the fault hook of FileUtils while the object lives and answers for an operation with an
 * errno, or with 0 to let it pass.
 */
#include "tests/support/FaultInjector.h"

FaultInjector::FaultInjector() {
    // The hook captures this, so the destructor has to clear it.
    engine::FileUtils::instance().setFaultHook(
        [this](engine::FileOp op, const std::string& path) { return onOperation(op, path); });
}

FaultInjector::~FaultInjector() { engine::FileUtils::instance().setFaultHook({}); }

void FaultInjector::failAt(int n, Mode mode, int error, Filter filter) {
    m_filter = std::move(filter);
    // Numbering restarts here: n counts from the latest call.
    m_count = 0;
    m_failAt = n;
    m_mode = mode;
    m_error = error;
    m_injected = false;
}

void FaultInjector::failEvery(engine::FileOp op, const std::string& pathEnd, int error) {
    failAt(1, Mode::FromThenOn, error, [op, pathEnd](engine::FileOp o, const std::string& path) {
        // The size test comes first, as the subtraction below would wrap for a shorter path.
        return o == op && path.size() >= pathEnd.size() &&
               path.compare(path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0;
    });
}

void FaultInjector::stop() { m_failAt = 0; }

int FaultInjector::onOperation(engine::FileOp op, const std::string& path) {
    if (m_filter && !m_filter(op, path)) return 0;
    // Counted even when nothing is armed, so a fault-free run can measure how many operations
    // there are.
    ++m_count;
    if (m_failAt == 0) return 0;
    const bool fails = m_mode == Mode::Once ? m_count == m_failAt : m_count >= m_failAt;
    if (!fails) return 0;
    m_injected = true;
    return m_error;
}
