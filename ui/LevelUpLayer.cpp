/*
 * Runs the shared part of a level-up page. initPage stores the rules and builds the pop-up, and
 * must come before the labels, which take their tag and start price from the rules. A tap on the
 * button goes to the subclass's menuPauseCallback; show turns the result of an attempt into a
 * refusal or into new texts.
 */
#include "ui/LevelUpLayer.h"

#include "core/Formatted.h"
#include "core/IntMath.h"
#include "rules/LevelUp.h"
#include "ui/FadingNotice.h"

#include "engine/scene/CountUp.h"
#include "engine/scene/NotificationCenter.h"

namespace {
constexpr float kLabelFontSize = 32;

std::string stepText(int level) { return formatted("等级LV %d-->LV %d", level, addSaturating(level, 1)); }

std::string priceText(int price) { return formatted("银两:%d", price); }
} // namespace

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
    m_priceLabel = makeLabel(priceText(levelUpPrice(m_rules.priceStart, level)), at);
}

bool LevelUpLayer::show(const std::optional<LevelUpResult>& result) {
    if (!result) return false;
    // Any outcome but Paid and Capped gets the fixed text, so a new outcome would need its own
    // case here.
    if (result->step.outcome != LevelUpStep::Outcome::Paid) {
        showRefusal(this,
                    result->step.outcome == LevelUpStep::Outcome::Capped ? m_rules.capRefusal : "金币不够");
        return false;
    }
    // result->level is the level the step was paid at: with 4, the label turns to 5-->6 and the
    // price counts from level 4's to level 5's.
    const int level = addSaturating(result->level, 1);
    if (auto* label = dynamic_cast<engine::ui::Text*>(widgetLayer()->getWidgetByTag(m_rules.levelLabelTag))) {
        label->setString(stepText(level));
        engine::floatChange(*label, 1); // the level gained, seen as it happens
    }
    // Stays null on a page that never called addPriceLabel.
    if (m_priceLabel) {
        // The next step's price counts up from the one just paid; a price is no gain, so nothing floats.
        engine::ui::Text* price = m_priceLabel.get();
        engine::countUp(
            *price, levelUpPrice(m_rules.priceStart, level - 1), levelUpPrice(m_rules.priceStart, level),
            [price](int64_t v) { price->setString(priceText(int(v))); }, false);
    }
    return true;
}

void LevelUpLayer::close(engine::Node* sender) {
    // Posted before the removal, which may destroy the page and m_rules with it.
    engine::NotificationCenter::instance().postNotification(m_rules.closeNotification);
    PopupLayer::close(sender);
}
