/*
 * Plays the game with random input while checking that its saved data stays consistent. play()
 * starts the app, then turns numbers from a seeded generator into touches, key events,
 * notifications or waits, with a frame after each event. At intervals it calls
 * expectTheRulesHold(), which reads the save files back and compares them with the GameData
 * singleton. A broken rule ends the run and sends the end of the captured log to stderr. Both
 * seeds run in one process, so the saves are cleared and the game restarted after each.
 */
#include "GameFixture.h"

#include "app/AppDelegate.h"
#include "core/SaveFiles.h"

#include "engine/base/JsonValue.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <set>

// A seeded monkey plays the whole game from the first start: taps on visible nodes and anywhere,
// drags, back keys, the game's notifications and waits. As it goes the player's data must keep
// its rules: every save file parses, indexes are roster positions, no two team cards share a
// type, no balance is negative, and the files hold what memory holds. CINNABAR_MONKEY_EVENTS sets
// the events per seed.

namespace {

// Unset gives 3000. atoi turns text without a leading number into 0, and max lifts 0 and negative
// values to 1, so at least one event is played.
int eventsPerSeed() {
    const char* wanted = std::getenv("CINNABAR_MONKEY_EVENTS");
    return wanted ? std::max(1, std::atoi(wanted)) : 3000;
}

const char* const kNotifications[] = {
    "menuvisible", "battle",  "countrysucess", "threesucess",  "levelupdate", "heroupdate",
    "changehero",  "addhero", "change",        "zhuangupdate", "buy"};

// A hidden node ends the walk before its children, so visible children of a hidden parent are left
// out too. The pointers are not owning: play() collects a new list for each tap because any event
// may change the tree.
void collectVisible(engine::Node* node, std::vector<engine::Node*>& found) {
    if (!node->isVisible()) return;
    found.push_back(node);
    for (const auto& child : node->getChildren())
        collectVisible(child.get(), found);
}

} // namespace

class Monkey : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        searchFirst("story");
    }

    void play(uint32_t seed, int events) {
        // The engine's generator and the local one start from the same seed but advance
        // separately, so numbers the game draws from the engine do not shift the choice of events.
        engine::seedRandom(seed);
        std::mt19937 random(seed);
        // Gives 0 to n - 1, and n must be positive. A plain modulo of mt19937 gives the same
        // numbers with every standard library, which the standard distributions do not promise.
        auto chance = [&random](int n) { return int(random() % uint32_t(n)); };
        engine::Director& director = engine::Director::instance();
        director.setFrameSize({640, 960});
        AppDelegate app;
        ASSERT_EQ(app.run(), 0);
        const engine::Size win = director.getWinSize();
        auto anywhere = [&] {
            return engine::Vec2(float(chance(int(win.width))), float(chance(int(win.height))));
        };
        auto frames = [&director](int n) {
            for (int k = 0; k < n; ++k)
                director.mainLoop(1.0f / 60);
        };
        engine::TouchDispatcher* touches = director.getTouchDispatcher();

        testing::internal::CaptureStdout();
        for (int event = 0; event < events; ++event) {
            const int kind = chance(100);
            // Out of 100 draws about 45 tap a visible node, 15 tap anywhere, 12 drag, 4 press
            // back, 4 post a notification and 20 only wait.
            if (kind < 45) {
                std::vector<engine::Node*> nodes;
                collectVisible(director.getRunningScene(), nodes);
                // The visible scene is itself the first entry, so the list has at least one node
                // to choose from.
                engine::Node* node = nodes[size_t(chance(int(nodes.size())))];
                const engine::Size size = node->getContentSize();
                const engine::Vec2 at = node->convertToWorldSpace({size.width / 2, size.height / 2});
                touches->touchBegan(at);
                touches->touchEnded(at);
            } else if (kind < 60) {
                const engine::Vec2 at = anywhere();
                touches->touchBegan(at);
                touches->touchEnded(at);
            } else if (kind < 72) {
                engine::Vec2 at = anywhere();
                touches->touchBegan(at);
                // Makes one to six moves, each shifting the point by -60 to 60 on both axes with a
                // frame in between, so a drag can also leave the window.
                for (int step = chance(6); step >= 0; --step) {
                    at = at + engine::Vec2(float(chance(121) - 60), float(chance(121) - 60));
                    touches->touchMoved(at);
                    frames(1);
                }
                touches->touchEnded(at);
            } else if (kind < 76) {
                touches->dispatchKeyBack();
            } else if (kind < 80) {
                const char* name = kNotifications[chance(int(std::size(kNotifications)))];
                // About half of the posts carry a number from 0 to 3 and the rest carry none, so
                // observers meet both forms.
                engine::NotificationCenter::instance().postNotification(
                    name, chance(2) ? std::optional<int>(chance(4)) : std::nullopt);
            } else {
                // Kinds 80 to 94 wait 1 to 30 frames, up to half a second of game time; 95 to 99
                // wait up to 400 frames, nearly seven seconds.
                frames(1 + chance(kind < 95 ? 30 : 400));
            }
            frames(1);
            // With 3000 events the rules are checked after events 0, 25 and so on to 2975, and
            // after the last, 2999.
            if (event % 25 == 0 || event == events - 1) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", event " + std::to_string(event));
                expectTheRulesHold();
                // A failed ASSERT only leaves expectTheRulesHold(), so the loop has to stop
                // itself. Leaving by break still reaches the end of the stdout capture below.
                if (HasFailure()) break;
            }
        }
        const std::string log = testing::internal::GetCapturedStdout();
        if (HasFailure()) std::fputs(log.substr(log.size() > 20000 ? log.size() - 20000 : 0).c_str(), stderr);
        director.reset();
    }

    void expectTheRulesHold() {
        std::optional<engine::JsonValue> roster = engine::JsonValue::parse(readSave(kRosterFile));
        std::optional<engine::JsonValue> equipment = engine::JsonValue::parse(readSave(kEquipmentFile));
        std::optional<engine::JsonValue> settings = engine::JsonValue::parse(readSave("settings.json"));
        // Without a roster file there is nothing to compare, so this return must come before the
        // assertion that all three files parse.
        if (!saveExists(kRosterFile)) return; // still in the opening story
        ASSERT_TRUE(roster && equipment && settings) << readSave(kRosterFile) << "\n"
                                                     << readSave(kEquipmentFile) << "\n"
                                                     << readSave("settings.json");

        GameData* d = GameData::shareGameData();
        const std::vector<HeroType> heros = d->getHeros();
        std::set<int> teamTypes;
        for (size_t i = 0; i < heros.size(); ++i) {
            EXPECT_EQ(heros[i].index, int(i));
            // Cards with pos 0 or less are not in the team and skip the insert, so spare copies
            // are allowed. Two cards of type 3 at pos 1 and 2 fail, as the second insert finds the
            // type already there.
            const bool unique = heros[i].pos <= 0 || teamTypes.insert(heros[i].type).second;
            EXPECT_TRUE(unique) << "two team cards of type " << heros[i].type;
        }
        EXPECT_GE(d->money, 0);
        EXPECT_GE(d->coin, 0);
        // What a new process would read is what this one holds.
        EXPECT_EQ(roster->toCompactString(), rosterJson(heros).toCompactString());
        EXPECT_EQ(equipment->toCompactString(), equipmentJson(d->getZhuangbei()).toCompactString());
        // A key missing from the settings stands for the new player's default, so money that was
        // never saved must be 20000 in memory.
        EXPECT_EQ((*settings)["money"].isNull() ? 20000 : (*settings)["money"].asInt(), d->money);
        EXPECT_EQ((*settings)["coin"].isNull() ? 1000 : (*settings)["coin"].asInt(), d->coin);
        EXPECT_EQ((*settings)["level"].isNull() ? 1 : (*settings)["level"].asInt(), d->level);
        EXPECT_EQ((*settings)["xp"].isNull() ? 1 : (*settings)["xp"].asInt(), d->xp);
    }
};

TEST_F(Monkey, TwoSeedsKeepThePlayersDataSound) {
    // HasFailure() covers the whole test, so after a failure with seed 1 the run with seed 2 stops
    // at its first check.
    for (uint32_t seed : {1u, 2u}) {
        play(seed, eventsPerSeed());
        std::filesystem::remove_all(savePath(""));
        std::filesystem::create_directories(savePath(""));
        restart();
    }
}
