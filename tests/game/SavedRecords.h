#pragma once

#include "core/HeroType.h"
#include "core/SaveFiles.h"

#include "engine/base/JsonValue.h"

#include <array>
#include <initializer_list>
#include <utility>
#include <vector>

// Records as the save files hold them, numbers and all, so that a test can write any file a player
// may have, damaged ones included (the game's own writers number everything by its place).

/// A slot of a card's record: "zhuangN" is type × 1000 + level, "indexN" the item's number.
struct SavedSlot {
    int type = 0;
    int level = 0;
    int index = -1;
};

struct SavedCard {
    int type = 0;
    int index = 0;
    int pos = 0;
    int level = 1;
    int exlevel = 0;
    int xp = 0;
    std::array<SavedSlot, kHeroSlots> slots{};
};

struct SavedItem {
    int type = 0;
    int index = 0;
    int level = 0;
    int user = -1;
    int exlevel = 0;
};

/// A record of whole numbers, members in the order given.
inline engine::JsonValue savedRecord(std::initializer_list<std::pair<const char*, int>> members) {
    engine::JsonValue record = engine::JsonValue::object();
    for (const auto& [name, value] : members)
        record.set(name, value);
    return record;
}

/// The roster file's array, members in the order the game writes them; an empty list is null.
inline engine::JsonValue savedRosterJson(const std::vector<SavedCard>& cards) {
    engine::JsonValue list;
    for (const SavedCard& c : cards) {
        engine::JsonValue card = savedRecord({{"type", c.type},
                                              {"level", c.level},
                                              {"exlevel", c.exlevel},
                                              {"xp", c.xp},
                                              {"pos", c.pos},
                                              {"index", c.index}});
        for (int i = 0; i < kHeroSlots; ++i) {
            card.set(kSlotCodeKeys[i], slotCode(c.slots[i].type, c.slots[i].level));
            card.set(kSlotIndexKeys[i], c.slots[i].index);
        }
        list.append(std::move(card));
    }
    return list;
}

/// The equipment file's array; an empty list is null.
inline engine::JsonValue savedEquipmentJson(const std::vector<SavedItem>& items) {
    engine::JsonValue list;
    for (const SavedItem& z : items)
        list.append(savedRecord({{"type", z.type},
                                 {"level", z.level},
                                 {"exlevel", z.exlevel},
                                 {"index", z.index},
                                 {"user", z.user}}));
    return list;
}
