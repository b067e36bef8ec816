#include "engine/platform/AsyncAudioBackend.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace engine;

namespace {

// A player whose first request does not return until the test lets it; records the rest.
class SlowPlayer : public AudioBackend {
public:
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        bool released = false;
        std::vector<std::string> requests;
        std::thread::id thread;

        bool waitFor(size_t count) {
            std::unique_lock lock(mutex);
            return changed.wait_for(lock, std::chrono::seconds(5), [&] { return requests.size() >= count; });
        }
    };
    explicit SlowPlayer(Shared* shared) : m_shared(shared) {}

    void playMusic(const std::string& path, bool loop) override {
        record("music " + path + (loop ? " loop" : ""));
        std::unique_lock lock(m_shared->mutex);
        m_shared->changed.wait(lock, [&] { return m_shared->released; });
    }
    void stopMusic() override { record("stop"); }
    void playEffect(const std::string& path) override { record("effect " + path); }
    void setMuted(bool muted) override { record(muted ? "mute" : "unmute"); }
    void pauseAll() override { record("pause"); }
    void resumeAll() override { record("resume"); }

private:
    void record(const std::string& request) {
        std::lock_guard lock(m_shared->mutex);
        m_shared->requests.push_back(request);
        m_shared->thread = std::this_thread::get_id();
        m_shared->changed.notify_all();
    }
    Shared* m_shared;
};

void release(SlowPlayer::Shared& shared) {
    std::lock_guard lock(shared.mutex);
    shared.released = true;
    shared.changed.notify_all();
}

} // namespace

// The caller only queues: while the player is stuck in its first request every later one
// returns at once, and they all reach the player in order, on its own thread.
TEST(AsyncAudioBackendTest, NeverHoldsUpTheCallerAndKeepsTheOrder) {
    SlowPlayer::Shared shared;
    AsyncAudioBackend backend(std::make_unique<SlowPlayer>(&shared));
    backend.playMusic("a.mp3", true);
    ASSERT_TRUE(shared.waitFor(1));
    backend.playEffect("b.mp3");
    backend.setMuted(true);
    backend.pauseAll();
    backend.resumeAll();
    backend.stopMusic();
    {
        std::lock_guard lock(shared.mutex);
        EXPECT_EQ(shared.requests.size(), 1u);
    }
    release(shared);
    ASSERT_TRUE(shared.waitFor(6));
    std::lock_guard lock(shared.mutex);
    EXPECT_EQ(shared.requests, (std::vector<std::string>{"music a.mp3 loop", "effect b.mp3", "mute", "pause",
                                                         "resume", "stop"}));
    EXPECT_NE(shared.thread, std::this_thread::get_id());
}

// Going away drops what is still queued and waits for the request in progress.
TEST(AsyncAudioBackendTest, DestructionDropsTheQueue) {
    SlowPlayer::Shared shared;
    std::thread releaser;
    {
        AsyncAudioBackend backend(std::make_unique<SlowPlayer>(&shared));
        backend.playMusic("a.mp3", false);
        ASSERT_TRUE(shared.waitFor(1));
        backend.playEffect("never.mp3");
        releaser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            release(shared);
        });
    }
    releaser.join();
    std::lock_guard lock(shared.mutex);
    EXPECT_EQ(shared.requests, std::vector<std::string>{"music a.mp3"});
}
