#pragma once

#include "core/SharedText.h"

/// A piece of equipment: a catalogue entry, an owned item, or the copy worn in a card's slot.
/// Default-constructed it is an empty slot.
struct ZhuangBeiType {
    int type = 0; ///< catalogue key; type / 100 is the category (3 to 8), slot = category - 3
    /// An owned item's identity while the game runs: never changed, never reused. In a card's slot,
    /// the id of what is worn there: an owned item, or a kept record of a type the catalogue lacks.
    /// 0: none.
    int id = 0;
    int level = 0;
    int exlevel = 0; ///< carried with an owned item; no other use
    int defend = 0;
    int magic = 0;
    int ap = 0;
    int hp = 0;
    int star = 0;
    SharedText name;
    SharedText picture;
    int wearer = 0;    ///< owned item: the id of the card wearing it; 0 = nobody
    bool worn = false; ///< slot: its item counts (adds its bonuses; the card is the item's wearer)
    /// Slot whose saved number names nothing of this run (its equipment file could not be read, or
    /// lacks it): that number, written back as it was, until a record comes to that place with the
    /// slot's type (which a new start would read it as naming); -1 otherwise.
    int savedIndex = -1;

    /// Takes a slot's item off: it names nothing, nothing counts as worn there and it shows the
    /// add button (ap and hp keep their values).
    void emptySlot() {
        type = level = star = defend = magic = 0;
        id = 0;
        worn = false;
        savedIndex = -1;
        name.clear();
        picture = "addbutton.png";
    }
};
