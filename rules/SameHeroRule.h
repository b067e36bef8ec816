#pragma once

#include "core/HeroType.h"

#include <vector>

/// Two cards of one hero may not stand in the team together: whether a team member of the roster
/// is of the chosen card's hero (so the choice is refused).
bool sameHeroInTeam(const HeroType& chosen, const std::vector<HeroType>& roster);
