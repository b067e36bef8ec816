#include "core/SavedLinks.h"

#include "core/Config.h"
#include "core/SavePositions.h"

#include <climits>
#include <map>
#include <unordered_map>
#include <utility>

namespace {

/// A record as a slot names it: number and type (placeholders carry numbers real items have).
using ItemKey = std::pair<int, int>;

/// A kept record's saved number, or one no place equals when it is not a whole number.
int savedNumber(const engine::JsonValue& value) { return value.isInt() ? value.asInt() : INT_MIN; }

} // namespace

SavedLinks::Result SavedLinks::link(std::vector<HeroType>& cards, std::vector<ZhuangBeiType>& items,
                                    const engine::JsonValue& kept, const std::vector<int>& keptIds,
                                    bool equipmentFileRead) const {
    Result result;
    std::map<ItemKey, int> named; // saved number and type -> id; the first of two keeps them
    for (size_t i = 0; i < items.size(); ++i)
        named.try_emplace(ItemKey{itemIndex[i], items[i].type}, items[i].id);
    for (size_t i = 0; i < keptIds.size(); ++i)
        named.try_emplace(ItemKey{kept[i]["index"].asInt(), kept[i]["type"].asInt()}, keptIds[i]);

    // The slots that count and name each owned item, in roster order, with their card's place.
    std::unordered_map<int, std::vector<std::pair<size_t, ZhuangBeiType*>>> claims;
    for (size_t c = 0; c < cards.size(); ++c)
        for (ZhuangBeiType& slot : cards[c].zhuang) {
            if (slot.savedIndex < 0) continue;
            auto found = named.find(ItemKey{slot.savedIndex, slot.type});
            if (found == named.end()) continue;
            slot.id = found->second;
            if (slot.worn) claims[slot.id].emplace_back(c, &slot);
        }

    std::vector<int> fileUser = itemUser; // a worn item naming nobody names its wearer
    for (size_t i = 0; i < items.size(); ++i) {
        auto found = claims.find(items[i].id);
        if (found == claims.end()) continue;
        // The card the item names keeps it, else the first; the other slots are emptied.
        const auto& slots = found->second;
        auto keeper = slots.begin();
        for (auto it = slots.begin(); it != slots.end(); ++it)
            if (cardIndex[it->first] == itemUser[i]) {
                keeper = it;
                break;
            }
        for (auto it = slots.begin(); it != slots.end(); ++it)
            if (it != keeper) it->second->emptySlot();
        keeper->second->level =
            items[i].level; // the roster is written after the equipment: the item's level is newer
        if (fileUser[i] < 0) fileUser[i] = cardIndex[keeper->first];
    }

    const Config* config = Config::sharedConfig();
    const SavePositions positions(cards, items, keptIds);
    for (size_t c = 0; c < cards.size(); ++c) {
        result.rosterRenumbered |= cardIndex[c] != int(c);
        for (ZhuangBeiType& slot : cards[c].zhuang) {
            if (slot.id != 0) {
                result.rosterRenumbered |= slot.savedIndex != positions.slotNumber(slot);
                slot.savedIndex = -1;
            } else if (equipmentFileRead && slot.worn && slot.savedIndex >= 0 &&
                       config->findZhuangBei(slot.type)) {
                slot.emptySlot();
                ++result.droppedSlots;
            }
        }
    }
    // The emptied slots named nothing the positions know, so the wearers are as they were.
    for (size_t i = 0; i < items.size(); ++i)
        result.equipmentRenumbered |= itemIndex[i] != int(i) || fileUser[i] != positions.users()[i];
    for (size_t i = 0; i < keptIds.size(); ++i) {
        const size_t place = items.size() + i;
        result.equipmentRenumbered |= savedNumber(kept[i]["index"]) != int(place) ||
                                      savedNumber(kept[i]["user"]) != positions.users()[place];
    }
    return result;
}
