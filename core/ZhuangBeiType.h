#pragma once

#include "core/SharedText.h"

/// A piece of equipment: a catalogue entry, an owned item, or the copy worn in a card's slot.
/// Default-constructed it is an empty slot.
struct ZhuangBeiType {
    int type = 0; ///< catalogue key; type / 100 is the category (3 to 8), slot = category - 3
    int id = 0; ///< owned item's identity while the game runs: never changed, never reused (0: none, and in a
                ///< slot)
    int index = -1; ///< owned item's number; -1 in an empty slot, so it never names item 0
    int level = 0;
    int exlevel = 0; ///< carried with an owned item; no other use
    int defend = 0;
    int magic = 0;
    int ap = 0;
    int hp = 0;
    int star = 0;
    SharedText name;
    SharedText picture;
    int user = -1; ///< index of the card wearing it; -1 = nobody
};
