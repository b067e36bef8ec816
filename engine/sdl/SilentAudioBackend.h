#pragma once

#include "engine/platform/AudioBackend.h"

namespace engine {

/// Plays nothing: headless runs and machines without a sound device.
class SilentAudioBackend : public AudioBackend {
public:
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void playEffect(const std::string&) override {}
    void setMuted(bool) override {}
};

} // namespace engine
