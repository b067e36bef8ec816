/*
 * Checks that sound requests are kept with their game time and passed to the platform's audio
 * backend as full paths. The fixture puts two stub sound files in a fresh directory and makes it
 * the only search path. One test then reads the engine's own history, while the other installs a
 * backend that turns calls into strings and compares the list.
 */
#include "engine/scene/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

namespace {
// Logs what reaches the platform.
class RecordingAudioBackend : public AudioBackend {
public:
    // The list is borrowed from the test body and is gone before TearDown removes the backend, so
    // destroying the backend must not log anything.
    explicit RecordingAudioBackend(std::vector<std::string>* log) : m_log(log) {}
    void playMusic(const std::string& path, bool loop) override {
        m_log->push_back("music " + path + (loop ? " loop" : ""));
    }
    void stopMusic() override { m_log->push_back("stop"); }
    void playEffect(const std::string& path) override { m_log->push_back("effect " + path); }
    void setMuted(bool muted) override { m_log->push_back(muted ? "mute" : "unmute"); }

private:
    std::vector<std::string>* m_log;
};

class AudioEngineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        sounds = testpaths::freshTempDir();
        for (const char* name : {"battle.mp3", "gameover.mp3"})
            std::ofstream(sounds + name) << "ID3";
        FileUtils::instance().setSearchPaths({sounds});
    }
    void TearDown() override {
        // Platform is a singleton, so a backend left installed would carry over into the next
        // test.
        Platform::instance().setAudioBackend(nullptr);
        EngineFixture::TearDown();
    }
    AudioEngine& audio() { return AudioEngine::instance(); }
    std::string sounds;
};
} // namespace

TEST_F(AudioEngineTest, RecordsEveryRequestWithItsGameTime) {
    audio().playBackgroundMusic("battle.mp3", true);
    step(1.5f);
    audio().playEffect("gameover.mp3");
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    const auto& h = audio().history();
    ASSERT_EQ(h.size(), 3u);
    using Kind = AudioEngine::Played::Kind;
    EXPECT_EQ(h[0].kind, Kind::Music);
    EXPECT_EQ(h[0].file, "battle.mp3");
    EXPECT_TRUE(h[0].loop);
    EXPECT_EQ(h[0].time, 0);
    EXPECT_EQ(h[1].kind, Kind::Effect);
    // The effect follows step(1.5f), so its record carries 1.5, while the music requested before
    // the step carries 0.
    EXPECT_NEAR(h[1].time, 1.5, 1e-4);
    EXPECT_EQ(h[2].kind, Kind::StopMusic);
    // Stopping takes no file name; the record names the music that was playing.
    EXPECT_EQ(h[2].file, "battle.mp3");
}

TEST_F(AudioEngineTest, ForwardsResolvedFilesToTheBackendAndSkipsMissingOnes) {
    std::vector<std::string> log;
    Platform::instance().setAudioBackend(std::make_unique<RecordingAudioBackend>(&log));
    audio().playBackgroundMusic("battle.mp3", true);
    audio().playEffect("gameover.mp3");
    audio().playEffect("missing.mp3");
    audio().setMuted(true);
    audio().stopBackgroundMusic();
    // The request for missing.mp3 leaves no entry between the effect and the mute; its name turns
    // up in missingResources() instead.
    EXPECT_EQ(log, (std::vector<std::string>{"music " + sounds + "battle.mp3 loop",
                                             "effect " + sounds + "gameover.mp3", "mute", "stop"}));
    EXPECT_EQ(missingResources(), (std::vector<std::string>{"missing.mp3"}));
    EXPECT_EQ(audio().currentMusic(), "");
}
