/*
 * Plays the picture of a hit on the battlefield, from a table of eighteen numbered kinds.
 * Initialising loads the kind's sprite sheet and registers its animation in the shared caches,
 * keeping only names, by which the later steps find both again. Exploding then puts a sprite on
 * the given parent, which animates at the target or flies there, and removes itself. So
 * initialisation must come first; before it the names are empty and nothing is drawn.
 */
#include "battle/Effect.h"

#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/Animate.h"
#include "engine/scene/actions/CallFuncN.h"
#include "engine/scene/actions/MoveTo.h"
#include "engine/scene/actions/Sequence.h"

#include <array>
#include <cmath>

namespace {
struct EffectKind {
    const char* framePrefix; // frame k is named framePrefix + k + ".png"
    int frames;
    bool projectile;
};

// The order is the key: effect number n reads entry n − 1, so a new kind goes at the end.
constexpr std::array<EffectKind, 18> kEffects{{
    {"100", 6, false},
    {"200", 2, true},
    {"300", 1, true},
    {"400", 1, true},
    {"500", 1, true},
    {"600", 1, true},
    {"700", 1, true},
    {"800", 1, true},
    {"900", 9, true},
    {"1000", 10, false},
    {"110", 9, false},
    {"120", 4, false},
    {"130", 1, true},
    {"140", 6, false},
    {"150", 7, false},
    {"160", 9, false},
    {"170", 8, false},
    {"180", 3, true},
}};

constexpr float kFrameDelay = 0.1f, kFlightTime = 0.5f;
} // namespace

engine::RefPtr<Effect> Effect::create() {
    engine::RefPtr<Effect> effect = engine::makeRef<Effect>();
    effect->autorelease();
    return effect;
}

bool Effect::init(int effectNumber) {
    m_effectNumber = effectNumber;
    // A number outside the table still succeeds, but a fresh effect keeps its empty names and so
    // stays invisible.
    if (effectNumber < 1 || effectNumber > int(kEffects.size())) return true;
    const EffectKind& kind = kEffects[size_t(effectNumber - 1)];
    std::string number = std::to_string(effectNumber);
    auto& frames = engine::SpriteFrameCache::instance();
    // Must precede the frame lookups below, which go by name into the cache this fills.
    frames.addSpriteFramesWithFile("effect" + number + ".plist");
    m_firstFrameName = std::string(kind.framePrefix) + "0.png";
    m_animationName = "effect" + number;
    m_projectile = kind.projectile;

    std::vector<engine::RefPtr<engine::SpriteFrame>> sequence;
    sequence.reserve(size_t(kind.frames));
    for (int k = 0; k < kind.frames; ++k)
        sequence.push_back(frames.spriteFrameByName(kind.framePrefix + std::to_string(k) + ".png"));
    engine::AnimationCache::instance().addAnimation(
        engine::makeRef<engine::Animation>(std::move(sequence), kFrameDelay), m_animationName);
    return true;
}

engine::RefPtr<engine::Texture> Effect::sheetTexture() const {
    if (m_firstFrameName.empty()) return {};
    auto frame = engine::SpriteFrameCache::instance().spriteFrameByName(m_firstFrameName);
    return frame ? frame->texture() : engine::RefPtr<engine::Texture>();
}

void Effect::explode(engine::Node* parent, engine::Vec2 from, engine::Vec2 to) {
    m_targetPoint = to;
    if (!parent || m_animationName.empty()) return;
    engine::RefPtr<engine::Sprite> sprite = engine::Sprite::createWithSpriteFrameName(m_firstFrameName);
    parent->addChild(sprite, 0);
    auto play = engine::Animate::create(engine::AnimationCache::instance().animationByName(m_animationName));
    auto kill = engine::CallFuncN::create(&Effect::killSprite);
    if (m_projectile) {
        sprite->setPosition(from);
        sprite->setRotation(CalDirection(from.x, from.y, to.x, to.y));
        // The steps run one after another: number 9 plays its 9 frames at the start point for 0.9
        // s, then flies for 0.5 s. Removal comes last, and needs no Effect object to be alive.
        sprite->runAction(engine::Sequence::create({play, engine::MoveTo::create(kFlightTime, to), kill}));
    } else {
        sprite->setPosition(to);
        sprite->runAction(engine::Sequence::create({play, kill}));
    }
}

// Degrees clockwise from straight up: (0,0) to (100,100) gives 90 − 45 = 45, and to (−100,100)
// gives 270 + 45 = 315.
float Effect::CalDirection(float x1, float y1, float x2, float y2) {
    float dx = x2 - x1, dy = y2 - y1;
    // Keeps a vertical line, or two equal points, from dividing by zero.
    if (std::fabs(dx) < 0.00001f) return dy < 0 ? 180.0f : 0.0f;
    float a = std::atan(dy / dx);
    double k = dx >= 0 ? 1.570796012878418 : 4.712388038635254;
    return float((k - double(a)) * 180 / 3.141592025756836);
}

void Effect::killSprite(engine::Node* sprite) {
    if (sprite) sprite->removeFromParent(true);
}
