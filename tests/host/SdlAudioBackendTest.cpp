/*
 * Runs one audio backend through music, effects, muting and stopping, then judges it only by what
 * it printed: no complaint about the sound that exists, exactly one about a missing effect played
 * twice, and at least one about missing music.
 */
#include "engine/sdl/audio/SdlAudioBackend.h"
#include "tests/support/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(SdlAudioBackend, PlaysMp3MusicAndEffectsAndSaysOnceWhatItCannotPlay) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0); // a device that plays into nothing, on any machine
    auto audio = engine::SdlAudioBackend::open();
    ASSERT_TRUE(audio);
    const std::string beep = testpaths::sourceDir() + "tests/host/fixtures/beep.mp3";
    const std::string missing = testpaths::sourceDir() + "tests/host/fixtures/missing.mp3";

    testing::internal::CaptureStdout();
    audio->playMusic(beep, true);
    audio->playEffect(beep);
    audio->setMuted(true);
    audio->playEffect(beep);
    audio->setMuted(false);
    audio->playMusic(beep, false); // replaces the looping one
    audio->stopMusic();
    // A second stop, with the music already stopped, must be harmless.
    audio->stopMusic();
    audio->playEffect(missing);
    audio->playEffect(missing);
    audio->playMusic(missing, true);
    const std::string log = testing::internal::GetCapturedStdout();

    EXPECT_EQ(log.find("cannot play sound " + beep), std::string::npos) << log;
    EXPECT_EQ(log.find("cannot play music " + beep), std::string::npos) << log;
    const size_t first = log.find("cannot play sound " + missing);
    ASSERT_NE(first, std::string::npos) << log;
    // Starting at first + 1 steps past the match already found, so a hit here is a second message.
    EXPECT_EQ(log.find("cannot play sound " + missing, first + 1), std::string::npos)
        << "logged twice: " << log;
    EXPECT_NE(log.find("cannot play music " + missing), std::string::npos) << log;
}
