#pragma once

#include "core/HeroType.h"
#include "core/ZhuangBeiType.h"

#include <unordered_map>
#include <vector>

/// In memory a slot names its item, and an item its wearer, by id. The save files number them by
/// places instead: a card's "index" is its place in the roster, an item's its place in the
/// equipment file (the owned items, then the kept records of types the catalogue lacks),
/// "indexN" the place of the item in slot N and "user" the place of the card wearing an item.
/// This maps the ids to those numbers for the lists as they are when a file is written.
class SavePositions {
public:
    /// keptIds: the ids of the kept records, in file order.
    SavePositions(const std::vector<HeroType>& cards, const std::vector<ZhuangBeiType>& items,
                  const std::vector<int>& keptIds = {});

    /// "indexN" of the slot: the place of what it names, else the number its file gave (-1: none).
    int slotNumber(const ZhuangBeiType& slot) const;
    /// "user" of every record of the equipment file, in file order: the place of the first card
    /// whose slot wears it (for a kept record: whose slot names it), -1 for nobody.
    const std::vector<int>& users() const { return m_users; }

private:
    std::unordered_map<int, int> m_places; ///< item or kept record id -> place in the equipment file
    std::vector<int> m_users;
};
