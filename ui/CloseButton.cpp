/*
 * Builds a one-item menu placed from the window size: in a 960 by 640 window it sits at (900,
 * 620). The caller adds it to a node.
 */
#include "ui/CloseButton.h"

#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"

engine::RefPtr<engine::Menu> makeCloseMenu(std::function<void(engine::Node*)> onClose) {
    const engine::Size win = engine::Director::instance().getWinSize();
    auto item = engine::MenuItemImage::create("close1.png", "close2.png", std::move(onClose));
    auto menu = engine::Menu::createWithItems({item});
    menu->setPosition(win.width - 60, win.height / 2 + 300);
    return menu;
}
