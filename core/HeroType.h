#pragma once

#include "core/SharedText.h"
#include "core/ZhuangBeiType.h"

#include <array>

/// Number of equipment slots on a card.
inline constexpr int kHeroSlots = 6;

/// A hero: a catalogue entry and also a card the player owns. Default-constructed every number
/// is 0, every text empty and every slot empty. The texts are the catalogue's own, shared.
struct HeroType {
    int type = 0; ///< catalogue key; below 200 (200 and up are enemies on the battlefield)
    SharedText picture;
    SharedText name;
    SharedText exname;
    SharedText starname;
    SharedText skillsname;
    int id = 0; ///< owned card's identity while the game runs: never changed, never reused (0: none)
    int star = 0;
    int pos = 0; ///< team position 1 to 6; 0 = not in the team
    int hp = 0;
    int ap = 0;
    int totalhp = 0; ///< health including equipment
    int totalap = 0; ///< attack including equipment
    int magicdefend = 0;
    int defend = 0;
    int attackid = 0;
    int skillsid = 0;
    int level = 0;
    int exlevel = 0; ///< strengthening grade
    int xp = 0;
    int card = 0;
    int number = 0;
    int magic = 0;
    std::array<ZhuangBeiType, kHeroSlots> zhuang{}; ///< slot i takes equipment of category i + 3
    SharedText des;
};
