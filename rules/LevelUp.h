#pragma once

#include <optional>

/// The price curves of a level-up start from this many silver at level 0: a card's, an item's.
inline constexpr int kHeroPriceStart = 10;
inline constexpr int kItemPriceStart = 300;

/// One level-up step: paid, or refused at the cap or for want of silver.
struct LevelUpStep {
    enum class Outcome { Paid, Capped, NoSilver } outcome;
    int cost; ///< the price of the step
};

/// A level-up of an owned card or item: the step, and the level it was taken from.
struct LevelUpResult {
    LevelUpStep step;
    int level;
};

/// Silver for one step from the level on the curve that grows from start by a tenth a level.
int levelUpPrice(int start, int level);
/// Pays one step from level on the price curve from start when the level is below the player's
/// level and 100 and the silver suffices; otherwise changes nothing. The caller raises the level.
LevelUpStep payLevelUpStep(int start, int level);
/// One step of the owned card's level-up: paid, then the card's level raised
/// (GameData::setHero); none when no owned card has the id or the save is refused.
std::optional<LevelUpResult> levelUpCard(int id);
/// One step of the owned item's level-up: paid, then the item's level raised with its wearer's
/// slot (GameData::updateZhuang); none when no owned item has the id or the save is refused.
std::optional<LevelUpResult> levelUpItem(int id);
