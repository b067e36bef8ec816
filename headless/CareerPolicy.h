#pragma once

#include "core/HeroType.h"
#include "core/ZhuangBeiType.h"

#include <cstdint>
#include <optional>
#include <string>

/// Silver and premium currency that came in and went out.
struct CurrencyFlow {
    int64_t silverIn = 0, silverOut = 0, premiumIn = 0, premiumOut = 0;
    CurrencyFlow& operator+=(const CurrencyFlow& o);
};

/// The systems of the game the policy uses; a variant of the policy leaves one of them alone, to
/// show what it is worth.
struct PolicySystems {
    bool recruit = true, strengthen = true, levelItems = true, equip = true, levelCards = true;
    bool claimRewards = true, claimAllowance = true;

    /// "full", or "never-" and a system: never-recruit, never-strengthen, never-level-items,
    /// never-equip, never-level-cards, never-claim-rewards, never-claim-allowance; none for an
    /// unknown name.
    static std::optional<PolicySystems> named(const std::string& name);
};

/// The simulated player's choices between battles. Every change goes through the rule the page
/// that offers it applies (the allowance, the level rewards, recruitment, strengthening, the
/// same-hero rule, the level-up price and caps, the equipment list's slots), so the policy can
/// do nothing the player could not.
class CareerPolicy {
public:
    /// The pages between battles, with the systems used: at the start of a session the home page,
    /// recruits and strengthening, always the team, the equipment and the level-ups.
    static CurrencyFlow upkeep(const PolicySystems& systems, bool sessionStart);

    /// The home page: the idle allowance (when claimAllowance) and every level reward reached
    /// (when claimRewards).
    static CurrencyFlow claimHome(bool claimAllowance, bool claimRewards = true);
    /// A five-star recruit while the premium reaches its price; a four-star one while the roster
    /// holds fewer than six heroes.
    static CurrencyFlow recruit();
    /// Strengthens every team card while a copy of it waits outside the team.
    static void strengthen();
    /// Fills the empty team positions with the strongest cards outside the team, then replaces
    /// the weakest member while a clearly stronger card may join (same-hero rule kept).
    static void formTeam();
    /// Every slot of the team wears the best fitting item, the strongest cards choosing first.
    static void equip();
    /// Raises the cheapest level of a team card or of an item it wears (of those the systems
    /// level), one step at a time, while the silver reaches.
    static CurrencyFlow levelUp(const PolicySystems& systems = {});

    /// A card's worth as the policy ranks it: its hero's health plus four times its attack,
    /// raised by a tenth a grade (levels are equal once raised to the cap).
    static int64_t cardWorth(const HeroType& card);
    /// An item's worth at its level: health, four times attack, ten times each defence.
    static int64_t itemWorth(const ZhuangBeiType& item);
    /// The team's strength: the sum over its cards of health plus four times attack plus ten
    /// times each defence, equipment included.
    static int64_t teamStrength();
};
