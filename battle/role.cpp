/*
 * Builds a card unit with its frame and health bar and plays its part in a battle: the wiggle and
 * sound of an action, the animation and number of a hit. A hit changes the health at once, while
 * the bar follows through a timer that reads it ten times a second and the number comes from a
 * delayed action. That action reads the amount and position stored by the hit. The unit must be
 * initialised first, and it must be on its parent before it is hit, since effects and numbers are
 * added there and not to the unit.
 */
#include "battle/role.h"

#include "battle/AttackLook.h"
#include "battle/Effect.h"
#include "core/GameData.h"
#include "engine/scene/AudioEngine.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/actions/CallFuncN.h"
#include "engine/scene/actions/DelayTime.h"
#include "engine/scene/actions/EaseBounceInOut.h"
#include "engine/scene/actions/FadeOut.h"
#include "engine/scene/actions/RotateTo.h"
#include "engine/scene/actions/ScaleBy.h"
#include "engine/scene/actions/ScaleTo.h"
#include "engine/scene/actions/Sequence.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace {
constexpr float kUnitScale = 0.7f;
constexpr int kFirstEnemyType = 200; // card types from here on are enemies
constexpr float kWiggleStep = 0.1f, kNumberDelay = 1.0f;
constexpr float kGlyphWidth = 42, kGlyphHeight = 60;
const char* const kBarMask = "bloodmask.png";
const char* const kBar = "blood.png";
const char* const kDamageDigits = "fonts.png";
const char* const kHealDigits = "greennum.png";

// Type 199 is still a hero, 200 is the first enemy.
bool isHero(const HeroType& record) { return record.type < kFirstEnemyType; }

// A strengthened hero's frame from grade 3 on; every enemy and lower grades the plain one.
const char* frameOf(const HeroType& record) {
    return isHero(record) && record.exlevel >= 3 ? "cardbg.png" : "cardbg1.png";
}

// Narrows a 64-bit result to int by stopping at the nearest limit instead of wrapping round.
int saturate(int64_t v) { return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : int(v); }
} // namespace

role::role() = default;
role::~role() = default;

bool role::init(const HeroType& record) {
    if (!Sprite::init()) return false;
    m_card = record;
    m_pictureName = record.picture;
    m_lastAmount = 0;
    // Starting at 1 makes the first action use the attack id and the second the skill id; see
    // attack.
    m_attackCounter = 1;
    m_skillId = record.skillsid;
    m_attackId = record.attackid;
    m_positionNumber = record.pos;
    m_hp = m_maxHp = record.totalhp;
    // The picture is set before the size is read, because the frame, name and bar are all placed
    // from that size.
    initArm(m_pictureName);

    const engine::Size size = getContentSize();
    const float w = size.width, h = size.height;
    auto frame = engine::Sprite::create(frameOf(record));
    frame->setPosition(w / 2, h / 2);
    addChild(frame, 10);
    if (isHero(record)) {
        auto name = engine::Label::create(record.name, "Arial", 32);
        name->setColor(engine::kRed);
        name->setPosition(w / 2, h - 10);
        addChild(name, 10);
    }
    auto mask = engine::Sprite::create(kBarMask);
    mask->setPosition(w / 2, 20);
    addChild(mask, 10);
    auto bar = engine::ProgressTimer::create(engine::Sprite::create(kBar));
    bar->setType(engine::ProgressTimer::Type::Bar);
    // With the midpoint at the left and change along x only, the bar shrinks toward its left end
    // and keeps its height.
    bar->setMidpoint({0, 1});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(100);
    bar->setPosition(w / 2, 20);
    addChild(bar, 10);
    m_healthBar = bar.get();

    setScale(kUnitScale);
    // The timer starts after m_healthBar is set, as healthBarLogic uses that pointer unchecked.
    schedule([this](float dt) { healthBarLogic(dt); }, 0.1f, "healthBarLogic");
    return true;
}

// Names the pictures init uses, through the same frameOf, so the two must change together.
std::vector<std::string> role::picturesOf(const HeroType& record) {
    return {record.picture, frameOf(record), kBarMask, kBar};
}

std::vector<std::string> role::numberPictures() { return {kDamageDigits, kHealDigits}; }

void role::initArm(const std::string& file) { setTexture(file); }

// From 1 the counter goes to 3, which is below 4 and picks the attack id, then to 5, which picks
// the skill id. Later actions stay with the skill until setAttackCounter lowers the counter.
int role::attack() {
    m_attackCounter += 2;
    int id = m_attackCounter < 4 ? m_attackId : m_skillId;
    using namespace engine;
    // Four steps of 0.1 s. ScaleBy takes the unit from 0.7 to 0.84; the last step names the
    // absolute scale, so repeated actions cannot add up to a drift in size.
    runAction(Sequence::create({EaseBounceInOut::create(RotateTo::create(kWiggleStep, 30)),
                                ScaleBy::create(kWiggleStep, 1.2f),
                                EaseBounceInOut::create(RotateTo::create(kWiggleStep, 0)),
                                ScaleTo::create(kWiggleStep, kUnitScale)}));
    playMusic(id);
    return id;
}

int role::attackRole(const std::vector<engine::RefPtr<role>>&) { return attack(); }

// A heal arrives as a negative amount, so the same subtraction raises the health. It is done in 64
// bits: 2000000000 minus -500000000 would overflow an int and ends at INT_MAX instead.
void role::hurt(int attackId, int amount, engine::Vec2 from, engine::Vec2 to) {
    m_hp = saturate(int64_t(m_hp) - amount);
    m_lastAmount = amount;
    m_numberPosition = to;
    hurtEffect(attackId, from, to);
    runAction(engine::Sequence::create({engine::DelayTime::create(kNumberDelay),
                                        engine::CallFuncN::create([this](engine::Node* n) { addFont(n); })}));
}

// The frames must be loaded by init before explode can play them. The builder may go when this
// returns; its sprite stays on the parent.
void role::hurtEffect(int attackId, engine::Vec2 from, engine::Vec2 to) {
    engine::RefPtr<Effect> effect = Effect::create();
    effect->init(AttackLook::effectNumberOf(attackId));
    effect->explode(getParent(), from, to);
}

void role::addFont(engine::Node*) {
    engine::Node* parent = getParent();
    // The unit may have left its layer during the delay, and then there is nowhere to show the
    // number.
    if (!parent) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_lastAmount);
    // Half the width of the text: "120" gives 21 * 3 = 63. Taken off x below, it centres a number
    // anchored at its left edge on the hit point.
    const float width = kGlyphWidth / 2 * float(std::strlen(text));
    // An amount of 0 also takes the heal digits.
    const bool heal = m_lastAmount < 1;
    auto number = engine::LabelAtlas::create("0123456789", heal ? kHealDigits : kDamageDigits,
                                             int(kGlyphWidth), int(kGlyphHeight), '0');
    number->setString(text);
    number->setAnchorPoint({0, 0});
    number->setPosition(m_numberPosition.x - width - (heal ? 20 : 0), m_numberPosition.y - 15);
    parent->addChild(number, 2, 2);
    // numbertime counts tenths of a second and is used twice: 5 holds the number for 0.5 s, then
    // fades it for another 0.5 s.
    float t = float(GameData::shareGameData()->numbertime) / 10.0f;
    // Gone once faded: a long battle would otherwise keep every number it ever showed.
    number->runAction(engine::Sequence::create({engine::DelayTime::create(t), engine::FadeOut::create(t),
                                                engine::CallFuncN::create(&Effect::killSprite)}));
}

void role::healthBarLogic(float) {
    // A unit without health to start with shows an empty bar rather than dividing by zero.
    float percent = m_maxHp > 0 ? float(m_hp) / float(m_maxHp) * 100 : 0;
    m_healthBar->setPercentage(percent);
}

void role::playMusic(int attackId) {
    // A null sound means the id has none, and nothing is played.
    if (const char* sound = AttackLook::soundOf(attackId)) engine::AudioEngine::instance().playEffect(sound);
}
