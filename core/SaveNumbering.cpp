#include "core/SaveNumbering.h"

#include <cstdint>
#include <map>
#include <utility>

namespace {

/// An item as a slot names it: number and type (placeholders carry numbers real items have).
using ItemKey = std::pair<int, int>;

} // namespace

SaveNumbering::Changed SaveNumbering::renumber(std::vector<HeroType>& cards,
                                               std::vector<ZhuangBeiType>& items,
                                               engine::JsonValue& unknownItems) {
    Changed changed;
    // Where each item is now; the first of two with one number and type keeps it.
    std::map<ItemKey, int> newNumber;
    for (size_t i = 0; i < items.size(); ++i)
        newNumber.try_emplace(ItemKey{items[i].index, items[i].type}, int(i));
    for (size_t i = 0; i < unknownItems.size(); ++i)
        newNumber.try_emplace(ItemKey{unknownItems[i]["index"].asInt(), unknownItems[i]["type"].asInt()},
                              int(items.size() + i));

    std::map<int, int> wearer; // item position -> the position of the card that wears it
    for (size_t c = 0; c < cards.size(); ++c) {
        HeroType& card = cards[c];
        changed.roster |= card.index != int(c);
        card.index = int(c);
        for (ZhuangBeiType& slot : card.zhuang) {
            if (slot.user >= 0 && slot.user != int(c)) {
                slot.user = int(c);
                changed.roster = true;
            }
            auto found = slot.index >= 0 ? newNumber.find(ItemKey{slot.index, slot.type}) : newNumber.end();
            if (found == newNumber.end()) continue;
            changed.roster |= slot.index != found->second;
            slot.index = found->second;
            // Known items are worn by slots that count (user set); a kept record by any that names it.
            const bool known = size_t(found->second) < items.size();
            if (slot.user >= 0 || !known) wearer.try_emplace(found->second, int(c));
        }
    }
    auto wearerOf = [&wearer](int position) {
        auto found = wearer.find(position);
        return found == wearer.end() ? -1 : found->second;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        ZhuangBeiType& item = items[i];
        const int user = wearerOf(int(i));
        changed.equipment |= item.index != int(i) || item.user != user;
        item.index = int(i);
        item.user = user;
    }
    engine::JsonValue kept;
    bool keptChanged = false;
    for (size_t i = 0; i < unknownItems.size(); ++i) {
        engine::JsonValue record = unknownItems[i];
        const int position = int(items.size() + i);
        const int user = wearerOf(position);
        if (record["index"].asInt() != position || !record["index"].isInt() ||
            record["user"].asInt() != user || !record["user"].isInt()) {
            record.set("index", position);
            record.set("user", user);
            keptChanged = true;
        }
        kept.append(std::move(record));
    }
    if (keptChanged) {
        unknownItems = std::move(kept);
        changed.equipment = true;
    }
    return changed;
}
