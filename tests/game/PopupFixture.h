#pragma once

#include "GameFixture.h"
#include "NodeQueries.h"
#include "SavedRecords.h"

#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

#include <string>
#include <vector>

/// A running scene of 640 x 960 over the built resources and catalogue, with helpers to seed the
/// player's saves and to open, find and tap things on the pop-up pages of cards and items.
class PopupFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::Director::instance().setFrameSize({640, 960});
        stepFrames(1);
    }

    /// A card of a catalogue type, as the roster file holds it.
    static SavedCard card(int type, int index, int pos, int level = 1, int exlevel = 0) {
        return {type, index, pos, level, exlevel};
    }

    /// An item of a catalogue type, as the equipment file holds it.
    static SavedItem item(int type, int index, int level, int user = -1) {
        return {type, index, level, user};
    }

    /// Puts the item on the card in the slot of its type, as the inventory says.
    static void wear(SavedCard& c, SavedItem& e) {
        e.user = c.index;
        c.slots[size_t(e.type / 100 - 3)] = {e.type, e.level, e.index};
    }

    /// Writes the saves and the profile, then loads them as the next start would.
    void startWith(const std::vector<SavedCard>& cards, const std::vector<SavedItem>& items = {},
                   int playerLevel = 100, int silver = 20000) {
        writeSaveFile(kRosterFile, savedRosterJson(cards));
        writeSaveFile(kEquipmentFile, savedEquipmentJson(items));
        auto& settings = engine::SettingsStore::instance();
        settings.setIntegerForKey("level", playerLevel);
        settings.setIntegerForKey("money", silver);
        settings.flush();
        restart();
        data();
    }

    static GameData* data() { return GameData::shareGameData(); }
    static int silver() { return engine::SettingsStore::instance().getIntegerForKey("money", -1); }

    template <class Page, class Record> engine::RefPtr<Page> open(Record record) {
        engine::RefPtr<Page> page = engine::create<Page>(std::move(record));
        if (page) m_scene->addChild(page, 10);
        return page;
    }

    /// The first node below root that shows the picture.
    static engine::Node* showing(engine::Node* root, const std::string& image) {
        for (engine::Node* node : subtree(root))
            if (node->displayedImage() == image) return node;
        return nullptr;
    }

    /// The texts shown by the page's own children: the fading notices.
    static std::vector<std::string> notices(engine::Node* page) { return childTexts(page); }

    static std::string textOf(engine::Node* node) {
        auto text = node ? node->displayedText() : std::nullopt;
        return text ? *text : "<none>";
    }

    /// A touch that begins and ends on the node's centre, without a frame in between.
    void tap(const engine::Node* node) { tapAt(centreOf(node)); }
};
