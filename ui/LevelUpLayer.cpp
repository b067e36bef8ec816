#include "ui/LevelUpLayer.h"

#include "core/Formatted.h"
#include "core/GameData.h"
#include "core/GrowthCurve.h"
#include "core/IntMath.h"
#include "core/ProfileValue.h"
#include "ui/FadingNotice.h"

#include "engine/scene/NotificationCenter.h"

#include <algorithm>

namespace {
constexpr int kPricePerLevel = 80;
constexpr int kTopLevel = 100;
constexpr float kLabelFontSize = 32;

std::string stepText(int level) { return formatted("等级LV %d-->LV %d", level, addSaturating(level, 1)); }

std::string priceText(int price) { return formatted("银两:%d", price); }
} // namespace

// A level below 0 (a damaged save) costs what level 0 costs, so no step ever pays the player.
int LevelUpLayer::price(int start, int level) {
    const int steps = std::max(level, 0);
    return clampToInt(int64_t(growthCurve(start, kGrowth, steps)) + int64_t(kPricePerLevel) * steps);
}

bool LevelUpLayer::initPage(const LevelUpRules& rules) {
    m_rules = rules;
    return initPopup();
}

void LevelUpLayer::addLevelUpButton(engine::Vec2 at) {
    addButton("heroup1.png", "heroup2.png", "heroup2.png", at,
              [this](engine::Node* sender) { menuPauseCallback(sender); });
}

engine::RefPtr<engine::ui::Text> LevelUpLayer::makeLabel(const std::string& text, engine::Vec2 at) {
    auto label = engine::ui::Text::create(text, "", kLabelFontSize);
    label->setColor(engine::kYellow);
    addWidget(label, at);
    return label;
}

void LevelUpLayer::addLevelLabel(int level, engine::Vec2 at) {
    makeLabel(stepText(level), at)->setTag(m_rules.levelLabelTag);
}

void LevelUpLayer::addPriceLabel(int level, engine::Vec2 at) {
    m_priceLabel = makeLabel(priceText(price(m_rules.priceStart, level)), at);
}

LevelUpStep LevelUpLayer::payStep(int start, int level) {
    const int silver = profile::kSilver.read();
    GameData* data = GameData::shareGameData();
    const int cost = price(start, level);
    if (level >= data->level || level >= kTopLevel) return {LevelUpStep::Outcome::Capped, cost};
    if (silver < cost) return {LevelUpStep::Outcome::NoSilver, cost};
    data->setMoney(silver - cost);
    return {LevelUpStep::Outcome::Paid, cost};
}

bool LevelUpLayer::pay(std::optional<int> level) {
    if (!level) return false;
    const LevelUpStep step = payStep(m_rules.priceStart, *level);
    if (step.outcome != LevelUpStep::Outcome::Paid) {
        showRefusal(this, step.outcome == LevelUpStep::Outcome::Capped ? m_rules.capRefusal : "金币不够");
        return false;
    }
    if (auto* label = dynamic_cast<engine::ui::Text*>(widgetLayer()->getWidgetByTag(m_rules.levelLabelTag)))
        label->setString(stepText(*level + 1));
    if (m_priceLabel) m_priceLabel->setString(priceText(price(m_rules.priceStart, addSaturating(*level, 1))));
    return true;
}

void LevelUpLayer::close(engine::Node* sender) {
    engine::NotificationCenter::instance().postNotification(m_rules.closeNotification);
    PopupLayer::close(sender);
}
