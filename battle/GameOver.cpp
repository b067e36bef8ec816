/*
 * Shows the outcome of a battle as a layer over the battlefield and, after a victory, pays out
 * what was won. Construction alone builds the panel, the OK button and the headline; the rewards
 * come from a separate setData call, which changes the shared GameData and then draws what it
 * paid. The OK button only posts notifications and leaves the removal of the layer to their
 * receiver. The list of first-frame pictures repeats the choices made while drawing, so a picture
 * added in one place belongs in the other too.
 */
#include "battle/GameOver.h"

#include "core/Config.h"
#include "core/Formatted.h"
#include "core/GameData.h"
#include "core/IntMath.h"
#include "engine/scene/AudioEngine.h"
#include "engine/scene/CountUp.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"

namespace {
constexpr int kTouchPriority = -128; // with the menus: the OK menu, registered later, is asked first

// A victory's headline stands between the panel's title and the rewards.
constexpr float kHeadlineAboveCentre = 162;
// The drop's name stands right of its frame (132 wide), clear of the OK button below it.
constexpr float kDropNameRightOfCentre = 80;
constexpr float kDropNameFontSize = 32;
constexpr engine::Color3B kDropNameColor{150, 30, 20};
constexpr float kLevelFontSize = 36;
constexpr engine::Color3B kLevelColor{200, 40, 20};
const char* const kPanel = "gameover.png";
const char* const kOk = "ok1.png";
const char* const kVictory = "win.png";
const char* const kDefeat = "fail.png";
const char* const kDropFrame = "headbk4.png";

std::string heroPictureOf(int type) { return formatted("head%d.png", type); }

void addCentred(engine::Node* parent, const std::string& image, engine::Vec2 at, int z) {
    auto sprite = engine::Sprite::create(image);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
}

/// A blue reward line that counts up from 0 to its amount.
void addReward(engine::Node* parent, const char* format, int amount, engine::Vec2 at) {
    // The format is kept as a pointer and read again at each step of the count, so it must outlive
    // the count; the callers pass string literals.
    auto label = engine::Label::create(formatted(format, amount), "", 48);
    label->setColor(engine::kBlue);
    label->setPosition(at);
    parent->addChild(label);
    engine::Label* shown = label.get();
    engine::countUp(
        *label, 0, amount, [shown, format](int64_t v) { shown->setString(formatted(format, int(v))); },
        false);
}
} // namespace

// m_victory is set before init runs, because init picks the headline by it. A call from a
// constructor reaches this class's own init, so an override in a subclass would not run here.
GameOver::GameOver(bool victory) : m_victory(victory) { init(); }

bool GameOver::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    const engine::Size win = engine::Director::instance().getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    // At z -1 the panel stays below the drop pictures at 0 and the button and headline at 1.
    addCentred(this, kPanel, centre, -1);
    auto ok =
        engine::MenuItemImage::create(kOk, "ok2.png", [this](engine::Node* sender) { nextCallback(sender); });
    auto menu = engine::Menu::createWithItems({ok});
    menu->setPosition(centre.x, centre.y - 210);
    addChild(menu, 1);
    if (m_victory)
        addCentred(this, kVictory, {centre.x, centre.y + kHeadlineAboveCentre}, 1);
    else
        addCentred(this, kDefeat, centre, 1);
    engine::AudioEngine::instance().playEffect("gameover.mp3");
    return true;
}

// Each call adds the amounts to the player's totals again, so one victory needs exactly one call.
// For either drop value, -1 means that nothing dropped.
void GameOver::setData(int experience, int silver, int cardValue, int equipmentValue) {
    GameData* data = GameData::shareGameData();
    // Read before the payment, since the new experience can raise the level and the comparison
    // below needs the old one.
    const int levelBefore = data->level;
    data->setData(addSaturating(data->money, silver), addSaturating(data->xp, experience));

    const engine::Size win = engine::Director::instance().getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    addReward(this, "获得银子:%d", silver, {centre.x, centre.y + 100});
    addReward(this, "获得经验:%d", experience, {centre.x, centre.y + 50});
    // The level line appears only after a rise and takes the next 50-unit step down: silver at
    // +100, experience at +50, this at the centre.
    if (data->level > levelBefore) {
        auto reached = engine::Label::create(formatted("升至 %d 级!", data->level), "", kLevelFontSize);
        reached->setColor(kLevelColor);
        reached->setPosition(centre);
        addChild(reached);
    }

    const engine::Vec2 dropPoint(centre.x, centre.y - 90);
    std::string dropNames;
    const Config* catalogue = Config::sharedConfig();
    // A card value the catalogue does not know gives a null hero and is treated like no drop: no
    // frame, picture or name.
    if (const HeroType* hero = cardValue != -1 ? catalogue->findHero(cardValue) : nullptr) {
        addCentred(this, kDropFrame, dropPoint, 0);
        addCentred(this, heroPictureOf(cardValue), dropPoint, 0);
        dropNames += "获得 " + std::string(hero->name);
    }
    // Integer division leaves the catalogue key: 12034 looks up 12. The test for -1 has to come
    // first, because -1 / 1000 is 0 and would look up key 0.
    if (const ZhuangBeiType* item =
            equipmentValue != -1 ? catalogue->findZhuangBei(equipmentValue / 1000) : nullptr) {
        addCentred(this, kDropFrame, dropPoint, 0);
        addCentred(this, item->picture, dropPoint, 0);
        // The line break goes in only when a hero's name is already there, so a single drop stays
        // on one line.
        dropNames += (dropNames.empty() ? "" : "\n") + std::string("获得 ") + std::string(item->name);
    }
    if (!dropNames.empty()) {
        auto named = engine::Label::create(dropNames, "", kDropNameFontSize);
        named->setColor(kDropNameColor);
        // Anchored at its left edge, the text grows to the right whatever its length. It starts 80
        // from the centre while the frame reaches 66, which leaves a gap of 14.
        named->setAnchorPoint({0, 0.5f});
        named->setPosition(dropPoint.x + kDropNameRightOfCentre, dropPoint.y);
        addChild(named);
    }
}

// Both headlines are listed because the outcome is not a parameter. The drop tests are the same as
// in setData, including the division by 1000.
std::vector<std::string> GameOver::firstFramePictures(int cardValue, int equipmentValue) {
    std::vector<std::string> names{kPanel, kOk, kVictory, kDefeat};
    const Config* catalogue = Config::sharedConfig();
    const bool heroDrop = cardValue != -1 && catalogue->findHero(cardValue);
    const ZhuangBeiType* item =
        equipmentValue != -1 ? catalogue->findZhuangBei(equipmentValue / 1000) : nullptr;
    // One entry for the frame is enough, even when a hero and an item both drop.
    if (heroDrop || item) names.push_back(kDropFrame);
    if (heroDrop) names.push_back(heroPictureOf(cardValue));
    if (item) names.push_back(std::string(item->picture));
    return names;
}

void GameOver::nextCallback(engine::Node*) {
    auto& notifications = engine::NotificationCenter::instance();
    notifications.postNotification("menuvisible");
    // The battle layer removes itself, and this layer with it: touch nothing of it after this.
    notifications.postNotification("battle");
}

// The last argument asks for touches to be swallowed, so those this layer claims go no further
// down.
void GameOver::registerWithTouchDispatcher() {
    engine::Director::instance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// Claiming every touch, wherever it lands, keeps the battlefield below from reacting while the
// result is shown.
bool GameOver::onTouchBegan(engine::Touch*) { return true; }
