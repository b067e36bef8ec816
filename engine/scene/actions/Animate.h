#pragma once

#include "engine/render/Animation.h"
#include "engine/scene/actions/Action.h"

#include <cstddef>

namespace engine {

/// Shows an animation's frames one after another on a Sprite, each for the animation's delay;
/// the last frame stays. Missing (empty) frames keep the frame shown before; on a node that is
/// not a Sprite it only takes its time.
class Animate : public ActionInterval {
public:
    /// Empty when there is no animation.
    static RefPtr<Animate> create(RefPtr<Animation> animation);
    explicit Animate(RefPtr<Animation> animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RefPtr<Animation> m_animation;
    size_t m_shown = 0; // index of the frame on screen, or kNone
    static constexpr size_t kNone = size_t(-1);
};

} // namespace engine
