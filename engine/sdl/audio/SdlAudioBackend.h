#pragma once

#include "engine/platform/AudioBackend.h"

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

/// Music and sound effects through SDL2_mixer (MP3, OGG, WAV). Lives as long as the sound
/// device is open: from open() to destruction.
class SdlAudioBackend : public AudioBackend {
public:
    /// Opens the default sound device; empty (and one line logged) when there is none.
    static std::unique_ptr<SdlAudioBackend> open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    /// Replaces the music playing; loop repeats it until stopped.
    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    /// Plays on a free channel; each file is decoded once and kept.
    void playEffect(const std::string& fullPath) override;
    /// Silences music and effects (what plays goes on, unheard) or restores full volume.
    void setMuted(bool muted) override;

private:
    SdlAudioBackend() = default;

    Mix_Music* m_music = nullptr;
    std::map<std::string, Mix_Chunk*> m_effects; // null: the file did not decode
};

} // namespace engine
