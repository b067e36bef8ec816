/*
 * Looks for a team card of the chosen type; ids are not compared, so a chosen card already in the
 * team matches itself.
 */
#include "rules/SameHeroRule.h"

#include <algorithm>

bool sameHeroInTeam(const HeroType& chosen, const std::vector<HeroType>& roster) {
    return std::any_of(roster.begin(), roster.end(),
                       [&chosen](const HeroType& card) { return card.pos > 0 && card.type == chosen.type; });
}
