/*
 * Changes who stands where in the team; a card is in the team when its pos is above 0. The methods
 * join, swap and change decide on their own copy of the roster and write through GameData, so that
 * copy does not show the writes that follow.
 */
#include "rules/Formation.h"

#include "core/GameData.h"
#include "core/SaveOperation.h"
#include "rules/SameHeroRule.h"

#include <algorithm>
#include <vector>

bool Formation::join(int id, int position) {
    if (position < 1 || position > kPositions) return false;
    const std::vector<HeroType> roster = GameData::shareGameData()->getHeros();
    if (std::any_of(roster.begin(), roster.end(),
                    [position](const HeroType& c) { return c.pos == position; }))
        return false; // no two cards in one position
    for (HeroType card : roster) {
        // A card already in the team is passed over, so asking for its id ends in false and leaves
        // it where it stands.
        if (card.id != id || card.pos > 0) continue;
        card.pos = position;
        GameData::shareGameData()->addHero(card);
        return true;
    }
    return false;
}

void Formation::moveTo(HeroType card, int position) {
    card.pos = position;
    GameData::shareGameData()->updateHero(card);
}

bool Formation::swap(int from, int to) {
    SaveOperation op({GameData::kRoster}); // both cards' places in one commit
    if (op.refused()) return false;
    const std::vector<HeroType> roster = GameData::shareGameData()->getHeros();
    auto at = [&roster](int position) {
        return std::find_if(roster.begin(), roster.end(),
                            [position](const HeroType& card) { return card.pos == position; });
    };
    // Both cards are found before either moves: once the first has moved, a new search could find
    // two cards at the target position.
    const auto moving = at(from), staying = at(to);
    if (moving != roster.end()) moveTo(*moving, to);
    if (staying != roster.end()) moveTo(*staying, from);
    return true;
}

Formation::Change Formation::change(const HeroType& current, const HeroType& chosen) {
    const std::vector<HeroType> roster = GameData::shareGameData()->getHeros();
    // The outgoing card still counts as a team member here, so another copy of its own hero is
    // refused too.
    if (sameHeroInTeam(chosen, roster)) return Change::SameHero;
    // One that left the team meanwhile (a second change from a stale page) has no place to give.
    auto now = std::find_if(roster.begin(), roster.end(), [&current](const HeroType& card) {
        return card.id == current.id && card.pos > 0;
    });
    if (now == roster.end()) return Change::LeftTeam;
    GameData::shareGameData()->changeHero(*now, chosen);
    return Change::Changed;
}
