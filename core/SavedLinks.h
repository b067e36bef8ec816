#pragma once

#include "core/HeroType.h"
#include "core/ZhuangBeiType.h"

#include "engine/base/JsonValue.h"

#include <vector>

/// A load reads the links between cards and items as the files number them: places, and each
/// item's wearer by the wearer's place. Once both files are in, this turns them into ids and
/// repairs what disagrees. Until then each slot holds its saved number in savedIndex (-1: it
/// names nothing).
struct SavedLinks {
    std::vector<int> cardIndex; ///< each card's saved "index"
    std::vector<int> itemIndex; ///< each owned item's saved "index"
    std::vector<int> itemUser;  ///< each owned item's saved "user"

    /// What linking found.
    struct Result {
        bool rosterRenumbered = false;    ///< the roster numbers a card or an item apart from its place
        bool equipmentRenumbered = false; ///< so does the equipment file, or a "user" names no wearer
        int droppedSlots = 0;             ///< slots emptied for naming an item the file lacks
    };

    /// A slot takes the id of the record its number and type name (an owned item, else a kept
    /// record), the first of two that share them. An item worn by several cards stays on one (the
    /// card its "user" names, else the first) and that slot takes the item's level. With
    /// equipmentFileRead, a slot that counts and names an owned item the file lacks is emptied.
    /// A slot naming nothing keeps its saved number.
    Result link(std::vector<HeroType>& cards, std::vector<ZhuangBeiType>& items,
                const engine::JsonValue& kept, const std::vector<int>& keptIds, bool equipmentFileRead) const;
};
