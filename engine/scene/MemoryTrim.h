#pragma once

#include <cstddef>
#include <functional>

namespace engine {

/// Gives memory back to the system once a page has gone: when the textures let go since the
/// last time (a page's texts, a replaced scene's, pictures the cache let go) come to kDueBytes,
/// and then kQuietFrames frames let none go (so not while a battle's texts come and go, nor in
/// the frame of the tap that closed the page). What goes back: the pages of the font files the
/// text rasterizer touched, which come back from the system's file cache when next needed.
class MemoryTrim {
public:
    static constexpr size_t kDueBytes = size_t(512) << 10;
    static constexpr int kQuietFrames = 10;
    using Action = std::function<void()>;

    /// Trims the process by default; tests count instead.
    explicit MemoryTrim(Action trim = trimProcess);

    /// The Director's call at the end of every frame.
    void frameEnded();
    /// Forgets what was let go so far (tests).
    void reset();

    static void trimProcess();

private:
    Action m_trim;
    size_t m_seen;    ///< Texture::bytesLetGo() at the last frame's end
    size_t m_due = 0; ///< let go since the last trim
    int m_quietFrames = 0;
};

} // namespace engine
