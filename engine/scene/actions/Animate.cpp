/*
 * Maps an interval action's progress to a frame index and changes the sprite only when that index
 * changes.
 */
#include "engine/scene/actions/Animate.h"

#include "engine/scene/Sprite.h"

#include <algorithm>

namespace engine {

RefPtr<Animate> Animate::create(RefPtr<Animation> animation) {
    return animation ? makeRef<Animate>(std::move(animation)) : nullptr;
}

Animate::Animate(RefPtr<Animation> animation)
    : ActionInterval(animation->duration()), m_animation(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Makes a rerun show frame 0 even if that was the last one shown.
    m_shown = kNone;
}

void Animate::update(float t) {
    const auto& frames = m_animation->frames();
    if (frames.empty()) return;
    // With 4 frames, t = 0.6 gives index 2; t = 1 gives 4, capped to 3.
    size_t index = std::min(frames.size() - 1, size_t(t * float(frames.size())));
    if (index == m_shown) return;
    m_shown = index;
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (sprite && frames[index]) sprite->setDisplayFrame(frames[index]);
}

} // namespace engine
