/*
 * Shows the outcome of a battle as a layer that holds back touches until OK is pressed.
 * Construction builds the common picture and button, plus the failure picture after a defeat.
 * After a victory the caller may then use setData, which both pays the rewards and draws them. The
 * OK button reports back through notifications, and the battle layer's observer does the actual
 * removal.
 */
#include "battle/GameOver.h"

#include "core/Config.h"
#include "core/GameData.h"
#include "core/IntMath.h"
#include "engine/scene/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"

#include <cstdio>

namespace {
constexpr int kTouchPriority = -128; // with the menus: the OK menu, registered later, is asked first

void addCentred(engine::Node* parent, const std::string& image, engine::Vec2 at, int z) {
    auto sprite = engine::Sprite::create(image);
    sprite->setPosition(at);
    parent->addChild(sprite, z);
}
} // namespace

// m_victory is initialised before init runs, because init reads it to choose the failure picture.
GameOver::GameOver(bool victory) : m_victory(victory) { init(); }

bool GameOver::init() {
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    const engine::Size win = engine::Director::instance().getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    // Depth −1 puts the panel beneath the labels, drops and button added later.
    addCentred(this, "gameover.png", centre, -1);
    auto ok = engine::MenuItemImage::create("ok1.png", "ok2.png",
                                            [this](engine::Node* sender) { nextCallback(sender); });
    auto menu = engine::Menu::createWithItems({ok});
    menu->setPosition(centre.x, centre.y - 210);
    addChild(menu, 1);
    if (!m_victory) addCentred(this, "fail.png", centre, 1);
    engine::AudioEngine::instance().playEffect("gameover.mp3");
    return true;
}

void GameOver::setData(int experience, int silver, int cardValue, int equipmentValue) {
    GameData* data = GameData::shareGameData();
    // Each call pays again, so it belongs to one victory once. The sums saturate instead of
    // wrapping, while the labels show the full reward even when a balance is capped.
    data->setData(addSaturating(data->money, silver), addSaturating(data->xp, experience));

    const engine::Size win = engine::Director::instance().getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    char text[64];
    std::snprintf(text, sizeof text, "获得银子:%d", silver);
    auto silverLabel = engine::Label::create(text, "", 48);
    silverLabel->setColor(engine::kBlue);
    silverLabel->setPosition(centre.x, centre.y + 100);
    addChild(silverLabel);
    std::snprintf(text, sizeof text, "获得经验:%d", experience);
    auto experienceLabel = engine::Label::create(text, "", 48);
    experienceLabel->setColor(engine::kBlue);
    experienceLabel->setPosition(centre.x, centre.y + 50);
    addChild(experienceLabel);

    const engine::Vec2 dropPoint(centre.x, centre.y - 90);
    const auto heroes = Config::sharedConfig()->getHerosType();
    // A type missing from the hero table gets no picture, matching the drop roll, which grants no
    // card for it.
    if (cardValue != -1 && heroes.count(cardValue)) {
        addCentred(this, "headbk4.png", dropPoint, 0);
        std::snprintf(text, sizeof text, "head%d.png", cardValue);
        addCentred(this, text, dropPoint, 0);
    }
    const auto items = Config::sharedConfig()->getZhuangBei();
    // The item type is the value without its last three digits, as in the drop roll: 5003 gives 5.
    // Since −1 / 1000 truncates to 0, a failed roll would look like item 0 without the separate
    // test against −1 below.
    auto item = items.find(equipmentValue / 1000);
    if (equipmentValue != -1 && item != items.end()) {
        addCentred(this, "headbk4.png", dropPoint, 0);
        addCentred(this, item->second.picture, dropPoint, 0);
    }
}

void GameOver::nextCallback(engine::Node*) {
    auto& notifications = engine::NotificationCenter::instance();
    // Posted first, because the second notification takes this layer down.
    notifications.postNotification("menuvisible");
    // The battle layer removes itself, and this layer with it: touch nothing of it after this.
    notifications.postNotification("battle");
}

void GameOver::registerWithTouchDispatcher() {
    engine::Director::instance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

// Touches that the OK menu does not take end here, so the battlefield and its speed button get
// none while the result is up.
bool GameOver::onTouchBegan(engine::Touch*) { return true; }
