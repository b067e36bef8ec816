#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/PicturesAhead.h"
#include "ui/CountedNumber.h"

#include <optional>
#include <string>
#include <vector>

/// The recruitment shop: a hero card of either group for the premium currency, and premium
/// currency for silver. A drawn card joins the roster at once and shows in a GetHeroLayer.
class shopLayer : public engine::Layer {
public:
    bool init() override;
    /// What its first frame draws, for the player's cards and items now (texts aside): the page
    /// that opens it makes them ready from the press of its button.
    static std::vector<std::string> firstPictures();

    /// Recruits from the offer of the tapped button's tag (0: types 0 to 35, else 36 to 107).
    void menuCallback(engine::Node* sender);
    /// Exchanges 2 premium currency for 20000 silver.
    void buy(engine::Node* sender);
    /// Shows the profile's premium balance again (after a purchase).
    void onBuy(std::optional<int>);
    /// Opens the currency store over every page.
    void Store(engine::Node* sender);
    void close(engine::Node* sender);

    void onExit() override;
    /// Counts the balance to the value last asked for once no recruit pop-up hides it.
    void update(float dt) override;

private:
    /// The recruit's ground, while the shop shows.
    engine::PicturesAhead m_picturesAhead;
    /// Whether a pop-up covers the page, so that its buttons take no taps.
    bool isCovered() const;
    void showBalance(int coin);

    engine::RefPtr<engine::Label> m_balanceLabel;
    /// The premium balance as the label shows it: a change counts up.
    std::optional<CountedNumber> m_balance;
    /// Where the balance's changes float from: above its frame.
    engine::RefPtr<engine::Node> m_balanceFloat;
    /// The balance to count to when the page is uncovered.
    std::optional<int> m_balanceDue;
};
