/*
 * Takes over the frame list by move and stores the delay.
 */
#include "engine/render/Animation.h"

namespace engine {

Animation::Animation(std::vector<RefPtr<SpriteFrame>> frames, float delayPerUnit)
    : m_frames(std::move(frames)), m_delay(delayPerUnit) {}

} // namespace engine
