/*
 * Runs the pop-up that strengthens one card by using up a second one. getHeros looks through the
 * roster for material and sets the slot picture, the hint and m_materialReady together; qianghua
 * reads that flag, does the strengthening and calls getHeros again, so the button can be pressed
 * repeatedly. Other pages hear of the result only when the pop-up closes.
 */
#include "heroes/QiangHuaLayer.h"

#include "core/GameData.h"
#include "core/SaveOperation.h"
#include "heroes/CardPicture.h"
#include "rules/Strengthening.h"
#include "ui/FadingNotice.h"

#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kEmptySlotImage = "coins.png";
// What the page needs, said before the player taps: between the card and the button.
constexpr float kNeedBelowCentre = 190;
constexpr float kNeedFontSize = 26;
constexpr engine::Color3B kNeedMissing{250, 200, 120};
constexpr engine::Color3B kNeedReady{150, 230, 150};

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
    // Puts the slot's centre 30 plus half its width from the left: x is 80 for a picture 100 wide.
    addWidget(slot, {slot->getSize().width / 2 + 30, centre.y});
    widgetLayer()->addWidget(engine::ui::Text::create(std::to_string(m_card.level)));
    m_need = engine::ui::Text::create("", "", kNeedFontSize);
    m_need->setTag(kNeedTag);
    addWidget(m_need, {centre.x, centre.y - kNeedBelowCentre});
    addButton("qianghua1.png", "qianghua2.png", "", {centre.x, centre.y - 250},
              [this](engine::Node* sender) { qianghua(sender); });

    // Comes last, since it fills the slot and the hint text made above.
    getHeros();
    return true;
}

void QiangHuaLayer::getHeros() {
    const std::vector<HeroType> roster = GameData::shareGameData()->getHeros();
    m_materialReady = Strengthening::hasMaterial(m_card, roster);
    // After the last material is consumed the slot shows empty again.
    if (auto* slot = dynamic_cast<engine::ui::ImageView*>(widgetLayer()->getWidgetByTag(kMaterialSlotTag)))
        slot->loadTexture(m_materialReady ? headImage(m_card.type) : kEmptySlotImage);
    const std::string name(m_card.name);
    m_need->setString(m_materialReady ? "以第二张「" + name + "」强化" : "需要第二张「" + name + "」");
    m_need->setColor(m_materialReady ? kNeedReady : kNeedMissing);
}

void QiangHuaLayer::qianghua(engine::Node*) {
    // Answers from the last look at the roster. Strengthening still reports NoMaterial itself, in
    // case the material has gone since then.
    if (!m_materialReady) {
        showRefusal(this, "材料不够,需要一张同类型卡牌");
        return;
    }
    // m_card is both the card given and the place for the result, so the next look for material
    // and the next press work from it.
    switch (Strengthening::strengthen(m_card, &m_card)) {
    case Strengthening::Outcome::NoMaterial:
        showRefusal(this, "材料不够,需要一张同类型卡牌");
        return;
    case Strengthening::Outcome::NotOwned:
    case Strengthening::Outcome::Refused:
        return;
    case Strengthening::Outcome::TopGrade:
        showRefusal(this, "已经到最高品质");
        return;
    case Strengthening::Outcome::Strengthened:
        m_strengthened = true;
        // Look for material afresh.
        getHeros();
        showFadingNotice(this, "强化成功");
        return;
    }
}

void QiangHuaLayer::close(engine::Node* sender) {
    // One notification covers the whole visit: three strengthenings post it once, and a visit
    // without any posts nothing.
    if (m_strengthened) engine::NotificationCenter::instance().postNotification("heroupdate");
    PopupLayer::close(sender);
}
