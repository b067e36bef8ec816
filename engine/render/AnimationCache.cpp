/*
 * Keeps shared animations in a map by name; each entry holds a reference, so an animation outlives
 * its creator until it is replaced or removeAll() drops it.
 */
#include "engine/render/AnimationCache.h"

namespace engine {

AnimationCache& AnimationCache::instance() {
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(RefPtr<Animation> animation, const std::string& name) {
    m_animations[name] = std::move(animation);
}

RefPtr<Animation> AnimationCache::animationByName(const std::string& name) const {
    auto found = m_animations.find(name);
    return found == m_animations.end() ? RefPtr<Animation>() : found->second;
}

void AnimationCache::removeAll() { m_animations.clear(); }

} // namespace engine
