#include "shop/GetHeroLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "ui/CloseButton.h"

namespace {
constexpr float kNameAboveCentre = 280;
constexpr float kNameFontSize = 48;
} // namespace

bool GetHeroLayer::init(HeroType card) {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::instance().getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);

    const std::pair<std::string, int> pictures[] = {
        {"herolistbg.png", -1}, {card.picture, 0}, {"cardbg1.png", 10}};
    for (const auto& [file, zOrder] : pictures) {
        auto sprite = engine::Sprite::create(file);
        sprite->setPosition(centre);
        addChild(sprite, zOrder);
    }

    auto name = engine::Label::create(card.name, "", kNameFontSize);
    name->setColor(engine::kBlue);
    name->setPosition(centre.x, centre.y + kNameAboveCentre);
    addChild(name);

    addChild(makeCloseMenu([this](engine::Node* sender) { close(sender); }), 2);
    return true;
}

void GetHeroLayer::close(engine::Node*) { removeFromParent(true); }
