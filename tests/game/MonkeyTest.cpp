#include "GameFixture.h"

#include "app/AppDelegate.h"
#include "core/SaveFiles.h"
#include "rules/EquipmentSlots.h"
#include "rules/Formation.h"
#include "rules/LevelUp.h"
#include "rules/Recruitment.h"
#include "rules/Strengthening.h"
#include "scenes/SceneGame.h"

#include "engine/base/CommitWriter.h"
#include "engine/base/FileUtils.h"
#include "engine/base/JsonValue.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TouchDispatcher.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>

// A seeded monkey plays the whole game from the first start: taps on visible nodes and anywhere,
// drags, back keys, the game's notifications, the rules the pages call (on cards and items drawn
// at random) and waits. When the game ends (the back key on the
// home page) it is started again as a new process would be, so every event runs on a live game.
// As it goes the player's data must keep its rules: every save file parses, cards and items are
// numbered by their places and items name their wearers, no two team cards share a type, no
// balance is negative, and the files hold what memory holds (they are the state at an operation
// boundary). CINNABAR_MONKEY_EVENTS sets the events per seed.

namespace {

int eventsPerSeed() {
    const char* wanted = std::getenv("CINNABAR_MONKEY_EVENTS");
    return wanted ? std::max(1, std::atoi(wanted)) : 5000;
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

class Monkey : public GameFixture, public testing::WithParamInterface<uint32_t> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        searchFirst("story");
    }

    void play(uint32_t seed, int events) {
        // Saves go to disk on the writer thread, as in the game, while the monkey plays on.
        engine::CommitWriter::instance().setInline(false);
        engine::seedRandom(seed);
        std::mt19937 random(seed);
        auto chance = [&random](int n) { return int(random() % uint32_t(n)); };
        engine::Director& director = engine::Director::instance();
        std::unique_ptr<AppDelegate> app;
        int starts = 0;
        // A start as a new process makes it: nothing of the player in memory, the directory
        // recovered, the settings read again.
        auto start = [&] {
            app.reset(); // the game's exit: what failed to save is written again
            director.reset();
            GameData::resetForTests();
            engine::FileUtils::instance().setWritablePath(savePath(""));
            engine::SettingsStore::instance().reload();
            director.setFrameSize({640, 960});
            app = std::make_unique<AppDelegate>();
            ++starts;
            return app->run() == 0;
        };
        ASSERT_TRUE(start());
        const engine::Size win = director.getWinSize();
        auto anywhere = [&] {
            return engine::Vec2(float(chance(int(win.width))), float(chance(int(win.height))));
        };
        auto frames = [&director](int n) {
            for (int k = 0; k < n; ++k)
                director.mainLoop(1.0f / 60);
        };
        testing::internal::CaptureStdout();
        int executed = 0;
        for (int event = 0; event < events; ++event) {
            if (director.isEnded()) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", the game ended before event " +
                             std::to_string(event));
                expectTheRulesHold();
                if (HasFailure() || !start()) break;
            }
            engine::TouchDispatcher* touches = director.getTouchDispatcher();
            ++executed;
            const int kind = chance(100);
            if (kind < 45) {
                std::vector<engine::Node*> nodes;
                collectVisible(director.getRunningScene(), nodes);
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
                engine::NotificationCenter::instance().postNotification(
                    name, chance(2) ? std::optional<int>(chance(4)) : std::nullopt);
            } else if (kind < 84) {
                // Where a page could call one: the opening story has none, and its end writes the
                // starting set (so a recruit played during it would be gone from the files).
                if (dynamic_cast<SceneGame*>(director.getRunningScene())) playARule(chance);
            } else {
                frames(1 + chance(kind < 95 ? 30 : 400));
            }
            frames(1);
            if (event % 25 == 0 || event == events - 1) {
                SCOPED_TRACE("seed " + std::to_string(seed) + ", event " + std::to_string(event));
                expectTheRulesHold();
                if (HasFailure()) break;
            }
        }
        const std::string log = testing::internal::GetCapturedStdout();
        if (HasFailure()) std::fputs(log.substr(log.size() > 20000 ? log.size() - 20000 : 0).c_str(), stderr);
        EXPECT_EQ(executed, events) << "every event ran on a live game";
        EXPECT_GT(starts, 1) << "the game never ended: the back key on the home page went unexercised";
        std::printf("seed %u: %d events over %d starts\n", seed, executed, starts);
        app.reset();
        director.reset();
    }

    /// One of the rules the pages call, on cards and items drawn at random: the pages reach some
    /// of them (the hero page's change, strengthening) only rarely.
    template <class Chance> static void playARule(Chance& chance) {
        GameData* d = GameData::shareGameData();
        const std::vector<HeroType> heros = d->getHeros();
        const std::vector<ZhuangBeiType> items = d->getZhuangbei();
        if (heros.empty()) return;
        const HeroType& card = heros[size_t(chance(int(heros.size())))];
        const HeroType& other = heros[size_t(chance(int(heros.size())))];
        switch (chance(7)) {
        case 0:
            Recruitment::recruit(chance(Recruitment::kOfferCount));
            break;
        case 1:
            if (card.pos > 0) Formation::change(card, other);
            break;
        case 2:
            if (card.pos > 0) Strengthening::strengthen(card);
            break;
        case 3:
            Formation::join(card.id, 1 + chance(Formation::kPositions));
            break;
        case 4:
            levelUpCard(card.id);
            break;
        case 5:
            if (!items.empty()) levelUpItem(items[size_t(chance(int(items.size())))].id);
            break;
        default:
            if (items.empty()) break;
            const ZhuangBeiType& item = items[size_t(chance(int(items.size())))];
            const int slot = item.type / 100 - 3;
            if (fitsSlot(item.type, slot)) d->changeZhuangBei(card, item, slot);
        }
    }

    void expectTheRulesHold() {
        engine::CommitWriter::instance().wait(); // what is on its way to disk is there
        std::optional<engine::JsonValue> roster = engine::JsonValue::parse(readSave(kRosterFile));
        std::optional<engine::JsonValue> equipment = engine::JsonValue::parse(readSave(kEquipmentFile));
        std::optional<engine::JsonValue> settings = engine::JsonValue::parse(readSave("settings.json"));
        if (!saveExists(kRosterFile)) return; // still in the opening story
        ASSERT_TRUE(roster && equipment && settings) << readSave(kRosterFile) << "\n"
                                                     << readSave(kEquipmentFile) << "\n"
                                                     << readSave("settings.json");

        GameData* d = GameData::shareGameData();
        const std::vector<HeroType> heros = d->getHeros();
        const std::vector<ZhuangBeiType> items = d->getZhuangbei();
        std::set<int> teamTypes;
        std::map<int, int> wearers; // item id -> the id of the card wearing it
        for (const HeroType& card : heros) {
            const bool unique = card.pos <= 0 || teamTypes.insert(card.type).second;
            EXPECT_TRUE(unique) << "two team cards of type " << card.type;
            for (const ZhuangBeiType& slot : card.zhuang) {
                const int place = itemPlace(slot.id);
                if (!slot.worn || slot.id == 0 || place < 0) continue;
                EXPECT_EQ(items[size_t(place)].type, slot.type) << "item " << place;
                EXPECT_TRUE(wearers.emplace(slot.id, card.id).second) << "item " << place << " worn twice";
            }
        }
        for (size_t i = 0; i < items.size(); ++i) {
            auto wearer = wearers.find(items[i].id);
            EXPECT_EQ(items[i].wearer, wearer == wearers.end() ? 0 : wearer->second) << "item " << i;
        }
        EXPECT_GE(d->money, 0);
        EXPECT_GE(d->coin, 0);
        // What a new process would read is what this one holds.
        // (It plays the built catalogue: no kept records of unknown types.)
        const SavePositions positions(heros, items);
        EXPECT_EQ(roster->toCompactString(), rosterJson(heros, positions).toCompactString());
        EXPECT_EQ(equipment->toCompactString(), equipmentJson(items, positions).toCompactString());
        EXPECT_EQ((*settings)["money"].isNull() ? 20000 : (*settings)["money"].asInt(), d->money);
        EXPECT_EQ((*settings)["coin"].isNull() ? 1000 : (*settings)["coin"].asInt(), d->coin);
        EXPECT_EQ((*settings)["level"].isNull() ? 1 : (*settings)["level"].asInt(), d->level);
        EXPECT_EQ((*settings)["xp"].isNull() ? 1 : (*settings)["xp"].asInt(), d->xp);
    }
};

// One seed a test, so that ctest runs them side by side.
TEST_P(Monkey, KeepsThePlayersDataSound) { play(GetParam(), eventsPerSeed()); }

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, testing::Values(1u, 2u, 3u, 4u));
