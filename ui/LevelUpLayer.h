#pragma once

#include "rules/LevelUp.h"
#include "ui/PopupLayer.h"

#include "engine/ui/Text.h"

#include <optional>
#include <string>

/// What sets one level-up page apart from the other.
struct LevelUpRules {
    int priceStart;                ///< the price curve's value at level 0
    const char* capRefusal;        ///< the notice when the level may not rise any more
    int levelLabelTag;             ///< the tag the level label is found by
    const char* closeNotification; ///< posted when the page closes
};

/// A pop-up on which the player raises one card's or item's level by one per tap for silver,
/// never to more than the player's level nor beyond 100. The subclass builds its pictures and
/// raises the level; this class keeps the price, the refusals, the labels and the closing.
class LevelUpLayer : public PopupLayer {
public:
    /// One level-up attempt.
    virtual void menuPauseCallback(engine::Node* sender) = 0;
    /// Posts the close notification, then removes the page.
    void close(engine::Node* sender) override;

protected:
    bool initPage(const LevelUpRules& rules);
    void addLevelUpButton(engine::Vec2 at);
    /// "等级LV level-->LV level+1" in yellow.
    void addLevelLabel(int level, engine::Vec2 at);
    /// "银两:price" for the level, in yellow.
    void addPriceLabel(int level, engine::Vec2 at);
    /// Shows what a level-up step did (none: the card or item is no longer owned): a notice at the
    /// cap or without the silver, else the next step with its price; true when paid.
    bool show(const std::optional<LevelUpResult>& result);

private:
    engine::RefPtr<engine::ui::Text> makeLabel(const std::string& text, engine::Vec2 at);

    LevelUpRules m_rules{};
    engine::RefPtr<engine::ui::Text> m_priceLabel;
};
