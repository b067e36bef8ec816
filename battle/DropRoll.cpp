#include "battle/DropRoll.h"

#include "core/Config.h"
#include "core/GameData.h"
#include "engine/base/Random.h"

namespace {
constexpr int kAnyHero = 108, kFourStarHero = 109;
constexpr int kNone = -1;

void grantCard(int type) {
    const auto heroes = Config::sharedConfig()->getHerosType();
    auto found = heroes.find(type);
    if (found == heroes.end()) return;
    HeroType card = found->second;
    card.level = 1;
    card.xp = 0;
    card.exlevel = 0;
    card.pos = 0;
    for (ZhuangBeiType& slot : card.zhuang)
        slot = ZhuangBeiType{};
    card.totalhp = card.hp;
    card.totalap = card.ap;
    GameData::shareGameData()->addKapai(card);
}

void grantItem(int type) {
    const auto items = Config::sharedConfig()->getZhuangBei();
    auto found = items.find(type);
    if (found == items.end()) return;
    // The catalogue entry carries the stats, star, name and picture; the rest makes it a new item.
    ZhuangBeiType item = found->second;
    item.type = type;
    item.level = 1;
    item.exlevel = 0;
    GameData::shareGameData()->addZhuangBei(item);
}
} // namespace

void DropRoll::roll(int& cardValue, int& equipmentValue, const Draw& draw) {
    auto next = [&draw] { return draw ? draw() : engine::random32(); };
    // A call takes two draws, or three for a random card, in fixed order. With value 109 and draws
    // 20, 75, the card is 36 + 75 % 72 = 39.
    if (next() % 20 != 0) {
        cardValue = kNone;
    } else if (cardValue >= 0) {
        // Hero type 0 is a real card: it drops like any other (only −1 means none).
        if (cardValue == kAnyHero)
            cardValue = int(next() % 108);
        else if (cardValue == kFourStarHero)
            cardValue = 36 + int(next() % 72);
        grantCard(cardValue);
    }
    if (next() % 10 != 0)
        equipmentValue = kNone;
    else if (equipmentValue != kNone)
        grantItem(equipmentValue / 1000);
}
