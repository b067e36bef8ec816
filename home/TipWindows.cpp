/*
 * Centres a panel with a text and an OK button on the screen. Pressing OK posts "battle" and
 * strips the layer of its children, but does not take it off its parent. The home page treats such
 * an empty layer as closed.
 */
#include "home/TipWindows.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kTextFontSize = 48;
constexpr float kTextAboveCentre = 80;
constexpr float kButtonBelowCentre = 120;
} // namespace

std::vector<std::string> TipWindows::firstPictures() { return {"loginbg.png", "ok1.png"}; }

bool TipWindows::init(const std::string& text) {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::instance().getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);

    auto background = engine::Sprite::create("loginbg.png");
    background->setPosition(centre);
    // The orders -1, 0 and 1 stack the panel at the bottom, the text over it and the button on
    // top.
    addChild(background, -1);

    auto label = engine::Label::create(text, "", kTextFontSize);
    label->setColor(engine::kBlue);
    label->setPosition(centre.x, centre.y + kTextAboveCentre);
    addChild(label, 0);

    auto ok = engine::MenuItemImage::create("ok1.png", "ok2.png",
                                            [this](engine::Node* sender) { nextCallback(sender); });
    auto menu = engine::Menu::createWithItems({ok});
    menu->setPosition(centre.x, centre.y - kButtonBelowCentre);
    addChild(menu, 1);
    return true;
}

void TipWindows::nextCallback(engine::Node*) {
    engine::NotificationCenter::instance().postNotification("battle");
    // Having no children is what tells HomeLayer::update that the notice is over, and it lets the
    // waiting balances count.
    removeAllChildren(true);
    setTouchEnabled(false); // the empty layer stays: it must not hold the page's touches
}
