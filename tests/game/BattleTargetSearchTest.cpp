#include "battle/BattleGrid.h"
#include "battle/TargetSearch.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {
uint32_t occupying(std::initializer_list<int> positions) {
    uint32_t bits = 0;
    for (int p : positions)
        bits |= TargetSearch::bit(p);
    return bits;
}

// The order in which the attacker's targets come up when each found one is taken away.
std::vector<int> preferenceOrder(int attacker) {
    const bool player = BattleGrid::isPlayerSide(attacker);
    uint32_t left = player ? occupying({7, 8, 9, 10, 11, 12}) : occupying({1, 2, 3, 4, 5, 6});
    std::vector<int> order;
    while (int q = TargetSearch(left).search(attacker)) {
        order.push_back(q);
        left &= ~TargetSearch::bit(q);
    }
    return order;
}
} // namespace

TEST(BattleTargetSearch, PreferenceByColumnAndSide) {
    struct Case {
        int attacker;
        std::vector<int> order;
    };
    const Case cases[] = {
        {1, {7, 8, 9, 10, 11, 12}}, {4, {7, 8, 9, 10, 11, 12}}, {2, {8, 7, 9, 11, 10, 12}},
        {5, {8, 7, 9, 11, 10, 12}}, {3, {9, 8, 7, 12, 11, 10}}, {6, {9, 8, 7, 12, 11, 10}},
        {7, {1, 2, 3, 4, 5, 6}},    {10, {1, 2, 3, 4, 5, 6}},   {8, {2, 1, 3, 5, 4, 6}},
        {11, {2, 1, 3, 5, 4, 6}},   {9, {3, 2, 1, 6, 5, 4}},    {12, {3, 2, 1, 6, 5, 4}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(preferenceOrder(c.attacker), c.order) << "attacker " << c.attacker;
}

TEST(BattleTargetSearch, GapsInTheOpposingSide) {
    struct Case {
        int attacker;
        uint32_t opposing;
        int target;
    };
    const Case cases[] = {
        {5, occupying({7, 9, 11}), 7}, // own column's front is empty: middle first, then left
        {3, occupying({10, 12}), 12},  // front row empty: own column's back unit
        {7, occupying({5, 4}), 4},     // own column's back unit before the back middle
        {12, occupying({4, 6}), 6},    {2, occupying({}), 0},        // nobody left
        {0, occupying({7, 8, 9}), 0},                                // attackers off the grid find nothing
        {13, occupying({1, 2, 3}), 0}, {1, occupying({1, 2, 3}), 0}, // own side's positions are never targets
    };
    for (const Case& c : cases)
        EXPECT_EQ(TargetSearch(c.opposing).search(c.attacker), c.target) << "attacker " << c.attacker;
}

TEST(BattleTargetSearch, SameColumnLookups) {
    // attacker, opposing front and back position of its column
    const int table[][3] = {{1, 7, 10}, {2, 8, 11}, {3, 9, 12}, {4, 7, 10}, {5, 8, 11}, {6, 9, 12},
                            {7, 1, 4},  {8, 2, 5},  {9, 3, 6},  {10, 1, 4}, {11, 2, 5}, {12, 3, 6}};
    const TargetSearch everyone(occupying({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    for (const auto& row : table) {
        EXPECT_EQ(everyone.findAttackPos(row[0], 1), row[1]) << row[0];
        EXPECT_EQ(everyone.findAttackBottomPos(row[0], 1), row[2]) << row[0];
        // the position must be at least the first one asked for
        EXPECT_EQ(everyone.findAttackPos(row[0], row[1] + 1), 0) << row[0];
    }
    for (int offGrid : {-1, 0, 13, 40}) {
        EXPECT_EQ(everyone.findAttackPos(offGrid, 0), 0);
        EXPECT_EQ(everyone.findAttackBottomPos(offGrid, 0), 0);
        // Only an attacker beyond the last position is refused by the plain lookup.
        EXPECT_EQ(everyone.findAttackLeft(offGrid, 8), offGrid > 12 ? 0 : 8) << offGrid;
    }
    EXPECT_EQ(TargetSearch(occupying({8})).findAttackLeft(1, 8), 8);
    EXPECT_EQ(TargetSearch(occupying({8})).findAttackLeft(1, 9), 0);
}
