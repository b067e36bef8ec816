#pragma once

#include "engine/render/Animation.h"

#include <map>
#include <string>

namespace engine {

/// Animations by name.
class AnimationCache {
public:
    static AnimationCache& instance();

    /// Registers the animation under the name, replacing an earlier one.
    void addAnimation(RefPtr<Animation> animation, const std::string& name);
    /// The animation registered under the name, or empty.
    RefPtr<Animation> animationByName(const std::string& name) const;
    /// Forgets every animation (tests).
    void removeAll();

private:
    std::map<std::string, RefPtr<Animation>> m_animations;
};

} // namespace engine
