#include "heroes/QiangHuaLayer.h"

#include "core/GameData.h"
#include "core/SaveOperation.h"
#include "heroes/CardPicture.h"
#include "ui/FadingNotice.h"

#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {
constexpr int kMaterialSlotTag = 111;
constexpr const char* kEmptySlotImage = "coins.png";
// Grades 0 to 9 may rise; 10 is the top, so grade 9 is raised to 10 once more.
constexpr int kTopGrade = 10;

std::string headImage(int type) { return "head" + std::to_string(type) + ".png"; }
} // namespace

bool QiangHuaLayer::init(HeroType card) {
    if (!initPopup()) return false;
    m_card = std::move(card);

    const engine::Size win = engine::Director::instance().getWinSize();
    const engine::Vec2 centre(win.width / 2, win.height / 2);
    addWidget(framedCardPicture(m_card.picture), centre);
    auto slot = engine::ui::ImageView::create(kEmptySlotImage);
    slot->setTag(kMaterialSlotTag);
    addWidget(slot, {slot->getSize().width / 2 + 30, centre.y});
    widgetLayer()->addWidget(engine::ui::Text::create(std::to_string(m_card.level)));
    addButton("qianghua1.png", "qianghua2.png", "", {centre.x, centre.y - 250},
              [this](engine::Node* sender) { qianghua(sender); });

    getHeros();
    return true;
}

bool QiangHuaLayer::isMaterial(const HeroType& card, const HeroType& other) {
    return other.type == card.type && other.index != card.index && other.pos < 1;
}

void QiangHuaLayer::getHeros() {
    const std::vector<HeroType> roster = GameData::shareGameData()->getHeros();
    m_materialReady = std::any_of(roster.begin(), roster.end(),
                                  [this](const HeroType& c) { return isMaterial(m_card, c); });
    // After the last material is consumed the slot shows empty again.
    if (auto* slot = dynamic_cast<engine::ui::ImageView*>(widgetLayer()->getWidgetByTag(kMaterialSlotTag)))
        slot->loadTexture(m_materialReady ? headImage(m_card.type) : kEmptySlotImage);
}

QiangHuaLayer::Outcome QiangHuaLayer::strengthen(const HeroType& target, HeroType* strengthened) {
    GameData* data = GameData::shareGameData();
    const std::vector<HeroType> roster = data->getHeros();
    auto card = std::find_if(roster.begin(), roster.end(),
                             [&target](const HeroType& c) { return c.index == target.index; });
    auto material = std::find_if(roster.begin(), roster.end(),
                                 [&target](const HeroType& c) { return isMaterial(target, c); });
    if (material == roster.end()) return Outcome::NoMaterial;
    if (card == roster.end()) return Outcome::NotOwned;
    if (card->exlevel >= kTopGrade) return Outcome::TopGrade;
    SaveOperation op({GameData::kRoster, GameData::kEquipment}); // the grade and the spent card together
    if (op.refused()) return Outcome::Refused;
    data->QianghuaHero(*material, *card);
    data->removeKapai(*material);
    // The removal renumbers the roster by list position: the card moves up one place when the
    // material stood before it.
    const auto position = size_t(card - roster.begin()) - (material < card ? 1 : 0);
    if (strengthened) *strengthened = data->getHeros().at(position);
    return Outcome::Strengthened;
}

void QiangHuaLayer::qianghua(engine::Node*) {
    if (!m_materialReady) {
        showRefusal(this, "材料不够,需要一张同类型卡牌");
        return;
    }
    switch (strengthen(m_card, &m_card)) {
    case Outcome::NoMaterial:
        showRefusal(this, "材料不够,需要一张同类型卡牌");
        return;
    case Outcome::NotOwned:
    case Outcome::Refused:
        return;
    case Outcome::TopGrade:
        showRefusal(this, "已经到最高品质");
        return;
    case Outcome::Strengthened:
        // Look for material afresh.
        getHeros();
        showFadingNotice(this, "强化成功");
        return;
    }
}
