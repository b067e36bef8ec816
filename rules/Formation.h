#pragma once

#include "core/HeroType.h"

/// The team: up to six cards at positions 1 to 6, one card a position, no two cards of one hero
/// (the same-hero rule).
class Formation {
public:
    static constexpr int kPositions = 6;

    /// Puts the owned card with the id, which stands outside the team, at a free position 1 to
    /// 6; false, changing nothing, when the position is out of range or taken, or the card is
    /// not owned or already in the team.
    static bool join(int id, int position);
    /// Moves a team card to a position (the caller moves the one that stood there).
    static void moveTo(HeroType card, int position);
    /// Exchanges the team cards at two positions (either may be empty) in one save of the
    /// roster; false, moving nothing, when that save is refused.
    static bool swap(int from, int to);

    enum class Change { Changed, SameHero, LeftTeam };
    /// Puts chosen into the team in place of the card shown as current (GameData::changeHero):
    /// refused when a team member is of chosen's hero, and void when current (the card with its
    /// id) is no longer in the team.
    static Change change(const HeroType& current, const HeroType& chosen);
};
