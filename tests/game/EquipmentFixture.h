#pragma once

#include "GameFixture.h"
#include "SavedRecords.h"

#include <vector>

/// The game's resources with the small equipment catalogue of tests/game/fixtures/equipment in
/// front of them (items 299, 300, 301, 399, 400, 401, 801, 809, 899, 900), a 640 by 960 window and a
/// running scene. Save files are written the way the game writes them.
class EquipmentFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        searchFirst("equipment");
    }

    static GameData* data() { return GameData::shareGameData(); }

    /// An owned item as the equipment file holds it.
    static SavedItem item(int type, int index, int level, int user = -1) {
        return {type, index, level, user};
    }

    /// A card as the roster file holds it; slots from slot 0, as {type, level, item index}.
    static SavedCard card(int type, int index, int pos, const std::vector<SavedSlot>& slots = {}) {
        SavedCard c{type, index, pos};
        for (size_t i = 0; i < slots.size(); ++i)
            c.slots[i] = slots[i];
        return c;
    }

    /// Writes the save files; the next data() loads them.
    void writeItems(const std::vector<SavedItem>& items) const {
        writeSave(kEquipmentFile, savedEquipmentJson(items).toCompactString());
    }
    void writeCards(const std::vector<SavedCard>& cards) const {
        writeSave(kRosterFile, savedRosterJson(cards).toCompactString());
    }

    static HeroType heroAt(size_t position) { return data()->getHeros().at(position); }
    static ZhuangBeiType itemAt(size_t position) { return data()->getZhuangbei().at(position); }
    /// The place of the card wearing the item at position; -1 for nobody.
    static int wearerOf(size_t position) { return cardPlace(itemAt(position).wearer); }
};
