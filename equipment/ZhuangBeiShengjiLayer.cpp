/*
 * Builds the level-up page of one equipment item on top of the shared level-up layer, drawing
 * picture, price and level from the copy stored at the start of init, and turns each tap into one
 * request for a level.
 */
#include "equipment/ZhuangBeiShengjiLayer.h"

#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"

namespace {
constexpr LevelUpRules kRules{kItemPriceStart, "装备等级不能大于主角等级", 11, "zhuangupdate"};
} // namespace

bool ZhuangBeiShengjiLayer::init(ZhuangBeiType item) {
    if (!initPage(kRules)) return false;
    m_item = std::move(item);

    const engine::Size win = engine::Director::instance().getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    auto coins = engine::ui::ImageView::create("coins.png");
    const float coinHeight = coins->getSize().height;
    addWidget(coins, {120, centre.y});
    addPriceLabel(m_item.level, {120, centre.y - coinHeight});
    addWidget(engine::ui::ImageView::create("addbutton.png"), centre);
    addWidget(engine::ui::ImageView::create(m_item.picture), centre);
    addLevelUpButton({centre.x, centre.y - 300});
    addLevelLabel(m_item.level, {centre.x, centre.y - 200});
    return true;
}

void ZhuangBeiShengjiLayer::menuPauseCallback(engine::Node*) {
    // The copy's level moves only when show returns true; levelUpItem gets the id alone, so its
    // result does not rest on the level kept here.
    if (show(levelUpItem(m_item.id))) ++m_item.level;
}
