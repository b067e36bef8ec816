#pragma once

#include "core/HeroType.h"
#include "core/ZhuangBeiType.h"

#include "engine/base/JsonValue.h"

#include <vector>

/// The save files number cards and items by their place in the list, and an item names its wearer
/// by the wearer's number. Operations that move records, and damaged files, break that; this
/// brings it back.
struct SaveNumbering {
    /// Which lists it changed.
    struct Changed {
        bool roster = false;
        bool equipment = false;
    };

    /// Every card's index becomes its position, every owned item's index its position in the
    /// equipment file (the owned items, then the records of types the catalogue lacks), and the
    /// slots that name an item follow it; every item's user becomes the card that wears it (-1
    /// for none). A slot naming no item of the lists (its file could not be read) stays as it is.
    static Changed renumber(std::vector<HeroType>& cards, std::vector<ZhuangBeiType>& items,
                            engine::JsonValue& unknownItems);
};
