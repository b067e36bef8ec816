#include "battle/TargetSearch.h"

#include "battle/BattleGrid.h"

namespace {
bool onGrid(int position) { return position >= 1 && position <= BattleGrid::kLast; }

// The opposing position in a's column, front or back row; 0 when a is off the grid.
int sameColumn(int a, bool backRow) {
    if (!onGrid(a)) return 0;
    if (a <= 3) return a + (backRow ? 9 : 6);
    if (a <= 6) return a + (backRow ? 6 : 3);
    if (a <= 9) return a - (backRow ? 3 : 6);
    return a - (backRow ? 6 : 9);
}
} // namespace

uint32_t TargetSearch::bit(int position) { return onGrid(position) ? 1u << position : 0u; }

bool TargetSearch::holdsAnyOf(int firstPosition, int lastPosition) const {
    for (int p = firstPosition; p <= lastPosition; ++p)
        if (holds(p)) return true;
    return false;
}

int TargetSearch::findAttackPos(int a, int s) const {
    int q = sameColumn(a, false);
    return q != 0 && q >= s && holds(q) ? q : 0;
}

int TargetSearch::findAttackBottomPos(int a, int s) const {
    int q = sameColumn(a, true);
    return q != 0 && q >= s && holds(q) ? q : 0;
}

// Only attackers beyond the last position are refused; the search itself keeps off-grid attackers out.
int TargetSearch::findAttackLeft(int a, int q) const { return a <= BattleGrid::kLast && holds(q) ? q : 0; }

int TargetSearch::search(int a) const {
    if (!onGrid(a)) return 0;
    // First position of the opposing side: 7 for the player's units, 1 for the enemies.
    int o = BattleGrid::isPlayerSide(a) ? BattleGrid::kFirstEnemy : 1;
    if (int q = findAttackPos(a, o)) return q;
    for (int q : {o + 1, o, o + 2})
        if (findAttackLeft(a, q)) return q;
    if (int q = findAttackBottomPos(a, o + 3)) return q;
    for (int q : {o + 4, o + 3, o + 5})
        if (findAttackLeft(a, q)) return q;
    return 0;
}
