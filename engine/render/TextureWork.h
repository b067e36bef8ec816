#pragma once

#include <chrono>
#include <cstddef>

namespace engine {

/// What the game thread has spent on pictures since the process started: waiting for decodes
/// that run on other threads, decoding on its own thread, and uploading. Benchmarks read it
/// around a frame to tell which of that frame's work a picture made ready ahead would remove.
struct TextureWork {
    double decodeWaitMilliseconds = 0; ///< waited for, or decoded inline
    int decodeWaits = 0;               ///< pictures waited for or decoded inline
    double uploadMilliseconds = 0;
    int uploads = 0;
    size_t uploadedBytes = 0;

    /// The game thread's totals.
    static TextureWork& totals();

    /// Adds its lifetime to the decode waits (a wait on a pending decode, an inline decode).
    class DecodeWait {
    public:
        DecodeWait() : m_start(std::chrono::steady_clock::now()) {}
        ~DecodeWait();
        DecodeWait(const DecodeWait&) = delete;
        DecodeWait& operator=(const DecodeWait&) = delete;

    private:
        std::chrono::steady_clock::time_point m_start;
    };
    /// Adds one upload of the bytes, begun at start.
    static void addUpload(std::chrono::steady_clock::time_point start, size_t bytes);
};

/// What b did beyond a.
TextureWork operator-(const TextureWork& b, const TextureWork& a);

} // namespace engine
