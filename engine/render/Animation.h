#pragma once

#include "engine/render/SpriteFrame.h"

#include <vector>

namespace engine {

/// Frames shown one after another, each for the same delay.
class Animation : public Ref {
public:
    Animation(std::vector<RefPtr<SpriteFrame>> frames, float delayPerUnit);

    const std::vector<RefPtr<SpriteFrame>>& frames() const { return m_frames; }
    float delayPerUnit() const { return m_delay; }
    float duration() const { return m_delay * float(m_frames.size()); }

private:
    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delay;
};

} // namespace engine
