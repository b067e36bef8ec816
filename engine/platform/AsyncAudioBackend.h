#pragma once

#include "engine/platform/AudioBackend.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

/// Hands every request to another backend on a thread of its own, in the order made, so that a
/// player that takes its time (opening a file, a slow device) never holds up the frame. The
/// caller only queues; the other backend is called from the worker thread alone.
class AsyncAudioBackend : public AudioBackend {
public:
    explicit AsyncAudioBackend(std::unique_ptr<AudioBackend> player);
    /// Drops what is still queued and waits for the request being played to return.
    ~AsyncAudioBackend() override;
    AsyncAudioBackend(const AsyncAudioBackend&) = delete;
    AsyncAudioBackend& operator=(const AsyncAudioBackend&) = delete;

    void playMusic(const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void playEffect(const std::string& fullPath) override;
    void setMuted(bool muted) override;
    void pauseAll() override;
    void resumeAll() override;

private:
    using Request = std::function<void(AudioBackend&)>;
    void post(Request request);
    void work();

    std::unique_ptr<AudioBackend> m_player;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Request> m_queue;
    bool m_stopping = false;
    std::thread m_worker; // last: starts once everything above exists
};

} // namespace engine
