#pragma once

#include "core/HeroType.h"

#include <vector>

/// Strengthening a team card: it consumes another copy of its hero that stands outside the team
/// and its grade rises by one, up to grade 10.
class Strengthening {
public:
    /// Grades 0 to 9 may rise; 10 is the top, so grade 9 is raised to 10 once more.
    static constexpr int kTopGrade = 10;

    /// Refused: a save file it changes could not be read at start (the player was told).
    enum class Outcome { Strengthened, NoMaterial, NotOwned, TopGrade, Refused };
    /// Consumes another copy of the card's hero that is not in the team and raises the grade of
    /// the owned card with the card's id by one, up to 10; strengthened receives that card as it
    /// is afterwards.
    static Outcome strengthen(const HeroType& card, HeroType* strengthened = nullptr);
    /// Whether other can be consumed to strengthen card.
    static bool isMaterial(const HeroType& card, const HeroType& other);
    /// Whether the roster holds a card that can be consumed to strengthen card.
    static bool hasMaterial(const HeroType& card, const std::vector<HeroType>& roster);
};
