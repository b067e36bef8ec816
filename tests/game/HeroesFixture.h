#pragma once

#include "tests/game/GameFixture.h"
#include "tests/game/NodeQueries.h"

#include "engine/base/JsonValue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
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
        engine::JsonValue roster = engine::JsonValue::array();
        for (size_t i = 0; i < cards.size(); ++i) {
            engine::JsonValue card = engine::JsonValue::object();
            card.set("type", cards[i].type);
            card.set("level", cards[i].level);
            card.set("exlevel", cards[i].exlevel);
            card.set("xp", 0);
            card.set("pos", cards[i].pos);
            card.set("index", int(i));
            for (int j = 0; j < 6; ++j) {
                card.set("zhuang" + std::to_string(j), 0);
                card.set("index" + std::to_string(j), 0);
            }
            roster.append(card);
        }
        writeSave("myhero.json", roster.toCompactString());
        writeSave("myzhuangbei.json", R"([{"type": 301, "level": 0, "exlevel": 0, "index": 0, "user": -1}])");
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
    static std::vector<std::string> notices(engine::Node* page) {
        std::vector<std::string> texts;
        for (const auto& child : page->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child.get())) texts.push_back(label->getString());
        return texts;
    }
};
