#pragma once

#include <string>

namespace engine {

/// Plays sound files. Implemented by the platform backend; a silent one serves headless runs.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Replaces the background music with the file, looping or once.
    virtual void playMusic(const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    /// Plays a sound once, over the music.
    virtual void playEffect(const std::string& fullPath) = 0;
    virtual void setMuted(bool muted) = 0;
    /// Holds whatever sounds (the app left the screen); resumeAll carries it on.
    virtual void pauseAll() {}
    virtual void resumeAll() {}
};

} // namespace engine
