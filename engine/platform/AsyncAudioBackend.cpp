/*
 * Turns each audio call into a closure that one worker thread runs on the wrapped backend. Callers
 * append through post() under m_mutex and signal m_wake; work() takes requests from the front, one
 * at a time.
 */
#include "engine/platform/AsyncAudioBackend.h"

#include <utility>

namespace engine {

AsyncAudioBackend::AsyncAudioBackend(std::unique_ptr<AudioBackend> player)
    : m_player(std::move(player)), m_worker([this] { work(); }) {}

AsyncAudioBackend::~AsyncAudioBackend() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so the worker cannot miss it between testing its condition and
        // going to sleep.
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_one();
    m_worker.join();
}

void AsyncAudioBackend::playMusic(const std::string& fullPath, bool loop) {
    // The path is captured by value because the closure may run after the caller's string is gone.
    post([fullPath, loop](AudioBackend& player) { player.playMusic(fullPath, loop); });
}

void AsyncAudioBackend::stopMusic() {
    post([](AudioBackend& player) { player.stopMusic(); });
}

void AsyncAudioBackend::playEffect(const std::string& fullPath) {
    post([fullPath](AudioBackend& player) { player.playEffect(fullPath); });
}

void AsyncAudioBackend::setMuted(bool muted) {
    post([muted](AudioBackend& player) { player.setMuted(muted); });
}

void AsyncAudioBackend::pauseAll() {
    post([](AudioBackend& player) { player.pauseAll(); });
}

void AsyncAudioBackend::resumeAll() {
    post([](AudioBackend& player) { player.resumeAll(); });
}

void AsyncAudioBackend::post(Request request) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(request));
    }
    m_wake.notify_one();
}

void AsyncAudioBackend::work() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_stopping) return;
        Request request = std::move(m_queue.front());
        m_queue.pop_front();
        // Unlocked while the player runs, so post() does not wait for a slow request.
        lock.unlock();
        request(*m_player);
        lock.lock();
    }
}

} // namespace engine
