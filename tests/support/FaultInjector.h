#pragma once

#include "engine/base/FileUtils.h"

#include <cerrno>
#include <functional>
#include <string>

/// The machine's file layer turned hostile: counts the file operations FileUtils runs and makes
/// the Nth one (from 1; of those the filter picks) fail with an errno, once or from then on.
/// Installed for its lifetime; faults nothing until told.
class FaultInjector {
public:
    enum class Mode { Once, FromThenOn };
    using Filter = std::function<bool(engine::FileOp op, const std::string& path)>;

    FaultInjector();
    ~FaultInjector();
    FaultInjector(const FaultInjector&) = delete;
    FaultInjector& operator=(const FaultInjector&) = delete;

    /// Faults operation n of those the filter picks (every operation when it is empty).
    void failAt(int n, Mode mode, int error = EIO, Filter filter = {});
    /// Every operation of this kind on a path ending in the name fails.
    void failEvery(engine::FileOp op, const std::string& pathEnd, int error = EIO);
    /// Faults nothing more; the count goes on.
    void stop();
    /// Operations the filter picked so far.
    int count() const { return m_count; }
    /// True once a fault was injected.
    bool injected() const { return m_injected; }

private:
    int onOperation(engine::FileOp op, const std::string& path);

    Filter m_filter;
    int m_count = 0;
    int m_failAt = 0; ///< 0: none
    Mode m_mode = Mode::Once;
    int m_error = EIO;
    bool m_injected = false;
};
