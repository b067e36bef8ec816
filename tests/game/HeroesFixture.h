#pragma once

#include "tests/game/GameFixture.h"
#include "tests/game/NodeQueries.h"

#include "tests/game/SavedRecords.h"

#include "engine/scene/Director.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

/// One owned card of a roster written for a test; the index is its place in the list.
struct OwnedCard {
    int type;
    int pos = 0;
    int level = 1;
    int exlevel = 0;
};

/// The built catalogue, a 640 x 960 window with a running scene, and a roster of the test's own.
class HeroesFixture : public SceneFixture {
protected:
    /// Writes the cards as the roster file and one unworn weapon (type 301) as the equipment
    /// file; the next shareGameData() reads them.
    void ownCards(const std::vector<OwnedCard>& cards) {
        std::vector<SavedCard> written;
        for (size_t i = 0; i < cards.size(); ++i)
            written.push_back({cards[i].type, int(i), cards[i].pos, cards[i].level, cards[i].exlevel});
        writeSave(kRosterFile, savedRosterJson(written).toCompactString());
        writeSave(kEquipmentFile, R"([{"type": 301, "level": 0, "exlevel": 0, "index": 0, "user": -1}])");
        restart();
    }

    static std::vector<HeroType> roster() { return GameData::shareGameData()->getHeros(); }

    /// The roster as the save file holds it.
    std::vector<HeroType> savedRoster() {
        restart();
        return roster();
    }

    static void drag(const std::vector<engine::Vec2>& points) {
        engine::TouchDispatcher* touches = engine::Director::instance().getTouchDispatcher();
        touches->touchBegan(points.front());
        for (size_t i = 1; i < points.size(); ++i)
            touches->touchMoved(points[i]);
        touches->touchEnded(points.back());
    }

    /// The texts of the fading notices on the page (its direct label children).
    static std::vector<std::string> notices(engine::Node* page) { return childLabelTexts(page); }
};
