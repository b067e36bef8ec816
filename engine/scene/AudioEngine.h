#pragma once

#include <string>
#include <vector>

namespace engine {

/// Background music and sound effects. Plays through the platform's audio backend when one is
/// installed and records every request, for tests and automation.
class AudioEngine {
public:
    /// One request, as recorded; time is the Director's game time.
    struct Played {
        enum class Kind { Music, StopMusic, Effect };
        Kind kind;
        std::string file;
        bool loop = false;
        double time = 0;
    };

    static AudioEngine& instance();

    /// Starts the music (a resource name), replacing the current one.
    void playBackgroundMusic(const std::string& name, bool loop);
    /// Stops the music, if any.
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return m_musicPlaying; }
    /// The name of the music last started, empty when stopped.
    const std::string& currentMusic() const { return m_currentMusic; }
    /// Plays a sound (a resource name) once, over the music.
    void playEffect(const std::string& name);
    /// The sound every tap on a button plays (a resource name); empty, the default, for none.
    void setTapSound(std::string name) { m_tapSound = std::move(name); }
    /// Plays the tap sound, if one is set.
    void playTapSound();
    /// Silences music and effects (they are still recorded).
    void setMuted(bool muted);
    bool isMuted() const { return m_muted; }

    /// Every request so far, oldest first.
    const std::vector<Played>& history() const { return m_history; }
    void clearHistory() { m_history.clear(); }
    /// Whether requests are kept in the history (on by default; a plain play session turns it off
    /// so the record does not grow for hours).
    void setRecording(bool on) { m_recording = on; }
    /// Silence, no music, no tap sound, empty history (tests).
    void reset();

private:
    void record(Played::Kind kind, const std::string& file, bool loop);
    /// The full path of a sound, or empty (with one diagnostic line) when it is missing.
    static std::string resolve(const std::string& name);

    bool m_musicPlaying = false;
    bool m_muted = false;
    bool m_recording = true;
    std::string m_currentMusic;
    std::string m_tapSound;
    std::vector<Played> m_history;
};

} // namespace engine
