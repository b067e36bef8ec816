/*
 * Builds the page for one card from its framed picture, title, level and price. A tap hands the
 * card's id to levelUpCard and passes the result to show, so no level-up rule is decided here.
 */
#include "heroes/ShengJiLayer.h"

#include "core/Formatted.h"
#include "heroes/CardPicture.h"

#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
constexpr LevelUpRules kRules{kHeroPriceStart, "卡牌等级不能大于主角等级", 8, "heroupdate"};
constexpr int kCardTag = 1;
constexpr float kTitleFontSize = 48;
} // namespace

bool ShengJiLayer::init(HeroType card) {
    if (!initPage(kRules)) return false;
    // The argument is moved from here, so the lines below must read m_card and not card.
    m_card = std::move(card);

    const engine::Size win = engine::Director::instance().getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    auto picture = framedCardPicture(m_card.picture);
    picture->setTag(kCardTag);
    addWidget(picture, centre);

    auto coins = engine::ui::ImageView::create("coins.png");
    const engine::Size coinSize = coins->getSize();
    addWidget(coins, {coinSize.width / 2 + 30, centre.y});

    auto titleLabel = engine::ui::Text::create(formatted("%s +%d", m_card.name.c_str(), m_card.exlevel), "",
                                               kTitleFontSize);
    titleLabel->setColor(engine::kMagenta);
    addWidget(titleLabel, {centre.x, centre.y + 300});

    addLevelUpButton({centre.x, centre.y - 200});
    addLevelLabel(m_card.level, {centre.x, centre.y - 300});
    // One coin height beneath the coin picture's centre, so the price clears the picture whatever
    // its size.
    addPriceLabel(m_card.level, {120, centre.y - coinSize.height});
    return true;
}

void ShengJiLayer::menuPauseCallback(engine::Node*) { show(levelUpCard(m_card.id)); }
