/*
 * Maps attack ids to a sound file by number range and to a hit animation by table; the two are
 * independent, so id 10 is silent yet plays effect 18.
 */
#include "battle/AttackLook.h"

#include <utility>

namespace {
// Attack id → effect number; every other id plays effect 1.
constexpr std::pair<int, int> kEffects[] = {
    {2, 2},   {3, 17},  {4, 4},    {11, 4},   {402, 4},  {5, 5},    {10, 18},  {200, 18},
    {12, 7},  {106, 7}, {204, 7},  {13, 13},  {101, 15}, {203, 15}, {102, 14}, {302, 14},
    {103, 8}, {301, 8}, {104, 16}, {105, 11}, {202, 11}, {201, 6},  {303, 6},  {401, 3},
};
} // namespace

// Each test relies on the ones before it. 200 still gets attack2.mp3, 201 attack3.mp3, and 500
// upwards is silent.
const char* AttackLook::soundOf(int id) {
    if (id < 10) return "attack1.mp3";
    if (id == 10) return nullptr;
    if (id < 100) return "attack0.mp3";
    if (id <= 200) return "attack2.mp3";
    if (id < 300) return "attack3.mp3";
    if (id < 400) return "attack4.mp3";
    if (id < 500) return "attack5.mp3";
    return nullptr;
}

int AttackLook::effectNumberOf(int id) {
    for (const auto& [attackId, effect] : kEffects)
        if (attackId == id) return effect;
    return 1;
}
