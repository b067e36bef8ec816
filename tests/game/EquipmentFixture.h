#pragma once

#include "GameFixture.h"

#include "core/SaveFiles.h"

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
    static ZhuangBeiType item(int type, int index, int level, int user = -1) {
        ZhuangBeiType z;
        z.type = type;
        z.index = index;
        z.level = level;
        z.user = user;
        return z;
    }

    /// A card as the roster file holds it; slots from slot 0, as {type, level, item index}.
    struct Worn {
        int type, level, index;
    };
    static HeroType card(int type, int index, int pos, const std::vector<Worn>& slots = {}) {
        HeroType c;
        c.type = type;
        c.index = index;
        c.pos = pos;
        c.level = 1;
        for (size_t i = 0; i < slots.size(); ++i) {
            c.zhuang[i].type = slots[i].type;
            c.zhuang[i].level = slots[i].level;
            c.zhuang[i].index = slots[i].index;
        }
        return c;
    }

    /// Writes the save files; the next data() loads them.
    void writeItems(const std::vector<ZhuangBeiType>& items) const {
        writeSave(kEquipmentFile, equipmentJson(items).toCompactString());
    }
    void writeCards(const std::vector<HeroType>& cards) const {
        writeSave(kRosterFile, rosterJson(cards).toCompactString());
    }

    static HeroType heroAt(size_t position) { return data()->getHeros().at(position); }
    static ZhuangBeiType itemAt(size_t position) { return data()->getZhuangbei().at(position); }
};
