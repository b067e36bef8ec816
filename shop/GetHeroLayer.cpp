/*
 * Builds the recruit pop-up in one pass: ground, card and frame, then stars, sound, name and close
 * button. The reveal is run by actions started during init and timed from the same moment, so no
 * later call drives it. The z-orders hold the stack together: the ground at -1, the card and the
 * name at 0, the close menu at 2, the frame at 10 and the stars at 11.
 */
#include "shop/GetHeroLayer.h"

#include "core/Config.h"
#include "engine/scene/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/DelayTime.h"
#include "engine/scene/actions/ScaleTo.h"
#include "engine/scene/actions/Sequence.h"
#include "ui/CloseButton.h"

namespace {
constexpr float kNameAboveCentre = 280;
constexpr float kNameFontSize = 48;
// The reveal: the card turns face up, then its rarity's stars pop in one by one under it.
constexpr float kTurnSeconds = 0.3f;
constexpr float kStarSeconds = 0.12f;
constexpr float kStarScale = 1.8f;
constexpr float kStarSpacing = 40;
constexpr float kStarsBelowCard = 28;
// One above the frame's 10, so that the frame cannot cover a star.
constexpr int kStarZOrder = 11;
const char* const kRevealSound = "reveal.mp3";

// Starts from zero width and widens to full size, which looks like a card turning on its upright
// axis.
void turnFaceUp(engine::Node& side) {
    side.setScaleX(0);
    side.runAction(engine::ScaleTo::create(kTurnSeconds, 1, 1));
}

// Centres the row under the card: four stars stand at -60, -20, 20 and 60 from the centre. A count
// of 0 adds none.
void addStars(engine::Node& page, int count, engine::Vec2 centre, float cardHeight) {
    const float y = centre.y - cardHeight / 2 - kStarsBelowCard;
    for (int k = 0; k < count; ++k) {
        auto star = engine::Sprite::create("star.png");
        star->setPosition(centre.x + (float(k) - float(count - 1) / 2) * kStarSpacing, y);
        // Hidden until its own delay ends. The first star waits 0.3 s, the turn's length, and the
        // fifth 0.3 + 4 * 0.12 = 0.78 s.
        star->setScale(0);
        page.addChild(star, kStarZOrder);
        star->runAction(
            engine::Sequence::create({engine::DelayTime::create(kTurnSeconds + kStarSeconds * float(k)),
                                      engine::ScaleTo::create(kStarSeconds, kStarScale)}));
    }
}
} // namespace

bool GetHeroLayer::init(HeroType card) {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::instance().getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);

    const std::pair<std::string, int> pictures[] = {{kGround, -1}, {card.picture, 0}, {"cardbg1.png", 10}};
    float cardHeight = 0;
    for (const auto& [file, zOrder] : pictures) {
        auto sprite = engine::Sprite::create(file);
        sprite->setPosition(centre);
        addChild(sprite, zOrder);
        // The ground, at -1, stays still; the card and its frame turn together.
        if (zOrder >= 0) turnFaceUp(*sprite);
        // The frame's height, not the card picture's, decides how low the stars hang.
        if (zOrder == 10) cardHeight = sprite->getContentSize().height;
    }
    addStars(*this, Config::starOfHeroType(card.type), centre, cardHeight);
    engine::AudioEngine::instance().playEffect(kRevealSound);

    auto name = engine::Label::create(card.name, "", kNameFontSize);
    name->setColor(engine::kBlue);
    name->setPosition(centre.x, centre.y + kNameAboveCentre);
    addChild(name);

    addChild(makeCloseMenu([this](engine::Node* sender) { close(sender); }), 2);
    return true;
}

void GetHeroLayer::close(engine::Node*) { removeFromParent(true); }
