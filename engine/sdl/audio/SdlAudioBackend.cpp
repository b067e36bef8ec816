/*
 * Plays one piece of music and up to sixteen overlapping effects through SDL_mixer. open() brings
 * up the SDL audio subsystem, the decoders and the device, and the destructor takes them down in
 * reverse. Music is loaded anew on each playMusic(), while decoded effects stay in m_effects until
 * destruction.
 */
#include "engine/sdl/audio/SdlAudioBackend.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logLine(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logLine(std::string("no sound: ") + Mix_GetError());
        // With no object made, no destructor will run, so what was started above is closed here.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(16);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
}

SdlAudioBackend::~SdlAudioBackend() {
    stopMusic();
    // Channels stop first, since they may still be reading the chunks freed below.
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : m_effects)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    stopMusic();
    m_music = Mix_LoadMUS(fullPath.c_str());
    if (!m_music) {
        logLine("cannot play music " + fullPath + ": " + Mix_GetError());
        return;
    }
    Mix_PlayMusic(m_music, loop ? -1 : 1);
}

void SdlAudioBackend::stopMusic() {
    if (!m_music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(m_music);
    m_music = nullptr;
}

void SdlAudioBackend::playEffect(const std::string& fullPath) {
    auto it = m_effects.find(fullPath);
    if (it == m_effects.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(fullPath.c_str());
        if (!chunk) logLine("cannot play sound " + fullPath + ": " + Mix_GetError());
        // A failed load is stored as null too, so a bad file is tried and logged once.
        it = m_effects.emplace(fullPath, chunk).first;
    }
    if (it->second) Mix_PlayChannel(-1, it->second, 0);
}

void SdlAudioBackend::setMuted(bool muted) {
    Mix_VolumeMusic(muted ? 0 : MIX_MAX_VOLUME);
    Mix_Volume(-1, muted ? 0 : MIX_MAX_VOLUME); // every channel keeps it, for effects started later too
}

} // namespace engine
