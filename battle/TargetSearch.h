#pragma once

#include <cstdint>

/// Target selection by position alone, over the positions the opposing side holds. Units whose
/// health has run out but that are still listed count as present.
class TargetSearch {
public:
    /// occupied: bit p set when a unit of the opposing list stands at position p.
    explicit TargetSearch(uint32_t occupied) : m_occupied(occupied) {}

    /// The bit of a position; 0 for positions off the grid.
    static uint32_t bit(int position);
    bool holds(int position) const { return (m_occupied & bit(position)) != 0; }
    bool holdsAnyOf(int firstPosition, int lastPosition) const;

    /// The opposing front-row position in a's column when it is at least s and taken, else 0.
    int findAttackPos(int a, int s) const;
    /// The same for the opposing back row.
    int findAttackBottomPos(int a, int s) const;
    /// q when it is taken, else 0; attackers beyond position 12 get 0.
    int findAttackLeft(int a, int q) const;
    /// The eight-step search: own column first, then the front row from the middle outward,
    /// then the back row likewise. The position to hit, or 0 for nobody.
    int search(int a) const;

private:
    uint32_t m_occupied;
};
