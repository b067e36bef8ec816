#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/PicturesAhead.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/CountedNumber.h"

#include <optional>
#include <string>
#include <vector>

/// The home page: the player's level with the experience bar, both balances, the equipment and
/// card level-up lists, the idle allowance and the level rewards. The back key asks for a second
/// press ("再按一次退出") and ends the program when that comes within two seconds.
class HomeLayer : public engine::Layer {
public:
    /// The buttons' tags.
    static constexpr int kEquipmentButtonTag = 11;
    static constexpr int kCardButtonTag = 12;
    static constexpr int kAllowanceButtonTag = 13;
    static constexpr int kRewardsButtonTag = 14;

    bool init() override;
    /// What its first frame draws, for the player's cards and items now (texts aside): the page
    /// that opens it makes them ready from the press of its button.
    static std::vector<std::string> firstPictures();

    /// Opens what the tapped button (tag 11 to 14) stands for.
    void menuCallback(engine::Node* sender);
    /// A touch on one of those buttons: its page's pictures are made ready from the press, and the
    /// release opens the page.
    void buttonTouched(engine::Node* sender, engine::ui::TouchEventType type);
    /// Pays silver and premium currency for the whole minutes since the last claim.
    void OnGetMoney();
    /// Shows the profile's level, experience and balances.
    void healthBarLogic(std::optional<int> object = std::nullopt);
    /// The experience curve of the player level, the same as GameData::getexp.
    static int getexp(float x, int n);

    int shownLevel() const { return m_shownLevel; }
    int shownExperience() const { return m_shownExperience; }

    /// The allowance button (a new player's first step points at it).
    engine::Node* allowanceButton() const { return m_allowanceButton.get(); }
    /// Whether the allowance has reached its cap or a level gift waits (the badges).
    static bool hasSomethingToClaim();
    /// After a refresh, counts the balances to the profile's once no pop-up covers them.
    void update(float dt) override;
    void keyBackClicked() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onExit() override;

private:
    /// The red dots of the allowance and gift buttons.
    void showBadges();

    engine::RefPtr<engine::ProgressTimer> m_experienceBar;
    engine::RefPtr<engine::Label> m_experienceLabel;
    engine::RefPtr<engine::Label> m_silverLabel;
    engine::RefPtr<engine::Label> m_premiumLabel;
    /// The balances as the labels show them: a change counts up.
    std::optional<CountedNumber> m_silver, m_premium;
    /// Where the balances' changes float from: above their coins.
    engine::RefPtr<engine::Node> m_silverFloat, m_premiumFloat;
    bool m_balancesDue = false;
    engine::RefPtr<engine::ui::Button> m_allowanceButton, m_rewardsButton;
    engine::RefPtr<engine::ui::Text> m_levelLabel;
    int m_shownLevel = 1;
    int m_shownExperience = 1;
    /// Game time of the back key press that asked for a second one.
    std::optional<double> m_backPressedAt;
    engine::PicturesAhead m_picturesAhead;
};
