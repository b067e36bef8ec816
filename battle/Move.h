#pragma once

#include <cstdint>

/// A move of the battle as its attack id defines it: whom it hits and how hard. The two sides
/// read some ids differently (9, 10 and 200).
struct Move {
    /// Whom the move hits.
    enum class Reach {
        Nobody,
        Target,          ///< the searched target
        TargetAndBehind, ///< the searched target and the unit at its position + 3
        AllOpponents,
        FrontRowFirst, ///< the opposing front row, or the back row when the front is empty
        BackRowFirst,  ///< the opposing back row, or the front row when the back is empty
        HealOne,       ///< one unit of the own side, at a drawn position
        HealAll,       ///< every unit of the own side
    };
    /// Which defence of the hit unit is subtracted from the damage.
    enum class Defence { None, Magic, Physical };

    Reach reach = Reach::Nobody;
    int percentLow = 0;  ///< the percentage range starts here
    int percentSpan = 0; ///< and holds this many values; 0: the amount is always 1
    Defence defence = Defence::None;

    static Move ofPlayer(int attackId);
    static Move ofEnemy(int attackId);

    bool isHeal() const { return reach == Reach::HealOne || reach == Reach::HealAll; }
    /// The amount of one hit for the draw r (non-negative), the attacker's attack and the hit
    /// unit's defences: damage of at least 1, or a heal as a negative amount.
    int amount(int32_t r, int attack, int magicDefence, int defence) const;
};
