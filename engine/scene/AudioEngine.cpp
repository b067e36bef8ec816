/*
 * Turns sound requests by resource name into calls on the platform's audio backend. Each play or
 * stop request is first recorded, then the backend is looked up afresh, and a name to play is
 * resolved to a path last; without a backend the request ends after its bookkeeping.
 */
#include "engine/scene/AudioEngine.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"

namespace engine {

AudioEngine& AudioEngine::instance() {
    // Allocated and never deleted, so code running at process exit can still reach it.
    static AudioEngine* audio = new AudioEngine;
    return *audio;
}

std::string AudioEngine::resolve(const std::string& name) {
    std::string path = FileUtils::instance().fullPathForFilename(name);
    if (FileUtils::instance().isFileExist(path)) return path;
    reportMissingResource(name);
    return {};
}

void AudioEngine::record(Played::Kind kind, const std::string& file, bool loop) {
    if (m_recording) m_history.push_back({kind, file, loop, Director::instance().getTotalTime()});
}

void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    record(Played::Kind::Music, name, loop);
    // The name and the flag follow the request, not the sound: they are set even when no backend
    // is installed.
    m_currentMusic = name;
    m_musicPlaying = true;
    AudioBackend* backend = Platform::instance().audioBackend();
    if (!backend) return;
    std::string path = resolve(name);
    // A missing file still ends the previous track, so the old music does not play on under the
    // new name.
    if (path.empty())
        backend->stopMusic();
    else
        backend->playMusic(path, loop);
}

void AudioEngine::stopBackgroundMusic() {
    // Recorded before the name is cleared, so the entry tells which music was stopped.
    record(Played::Kind::StopMusic, m_currentMusic, false);
    m_currentMusic.clear();
    m_musicPlaying = false;
    if (AudioBackend* backend = Platform::instance().audioBackend()) backend->stopMusic();
}

void AudioEngine::playEffect(const std::string& name) {
    record(Played::Kind::Effect, name, false);
    AudioBackend* backend = Platform::instance().audioBackend();
    if (!backend) return;
    std::string path = resolve(name);
    if (!path.empty()) backend->playEffect(path);
}

void AudioEngine::playTapSound() {
    if (!m_tapSound.empty()) playEffect(m_tapSound);
}

void AudioEngine::setMuted(bool muted) {
    m_muted = muted;
    if (AudioBackend* backend = Platform::instance().audioBackend()) backend->setMuted(muted);
}

void AudioEngine::reset() {
    if (m_musicPlaying) {
        // Goes straight to the backend, so the stop leaves no entry in the history.
        if (AudioBackend* backend = Platform::instance().audioBackend()) backend->stopMusic();
    }
    m_musicPlaying = false;
    m_currentMusic.clear();
    m_tapSound.clear();
    m_history.clear();
    m_recording = true;
    // Goes through the setter so that the backend is unmuted along with the flag.
    setMuted(false);
}

} // namespace engine
