/*
 * Tests how a finished battle pays out: the drop roll, the result layer that credits rewards and
 * draws them, and the battle that opens and closes that layer. Some tests build a GameOver
 * directly and read its child nodes or draw commands, while others run a whole battle for a
 * counted number of frames and look for the result among its children. The fixture writes its own
 * hero and equipment catalogue, so the expected stats and picture names can be worked out from a
 * type number. Player data, the notification history and the texture cache are shared singletons,
 * so tests compare against values read beforehand or clear the history before the step they check.
 */
#include "battle/GameOver.h"
#include "battle/DropRoll.h"
#include "core/Config.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/NotificationCenter.h"
#include "tests/game/BattleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace {
// Large enough as hp and ap to settle a fight at once for the side that has it.
constexpr int kHuge = 1000000;

// Replaces the random source with a fixed list, handed out front to back. The lambda owns its copy
// of the list, so the case table is not used up, and once the list is empty it yields 1 instead of
// reading an empty deque.
DropRoll::Draw drawing(std::deque<uint32_t> values) {
    return [values]() mutable {
        uint32_t v = values.empty() ? 1 : values.front();
        if (!values.empty()) values.pop_front();
        return v;
    };
}

// Returns the names in posting order since the last clearHistory(), so a test that wants only the
// effect of one step must clear first.
std::vector<std::string> postedNames() {
    std::vector<std::string> names;
    for (const auto& posted : engine::NotificationCenter::instance().history())
        names.push_back(posted.name);
    return names;
}
} // namespace

class Result : public BattleFixture {
protected:
    // Type 1 is both the fighter written here and the kHuge hero of the drop catalogue, which is
    // what makes the win quick and its timing fixed for the frame counts below.
    void SetUp() override {
        BattleFixture::SetUp();
        // The hero at 1 (type 1) wins at 3 s; the win shows at 4.5 s.
        writeSides({Fighter{1}}, {Fighter{7, 1}});
        writeDropCatalogue();
    }

    // Heroes 0 to 107 (type 1, the roster's card, wins at once) and the items 3 and 300.
    void writeDropCatalogue() {
        // Stats follow from the type so that a dropped hero can be recognised by them: type 41
        // gets hp 50 + 41 = 91 and ap 10 + 41 = 51. Type 1 is the exception, with kHuge for both,
        // so it does not fit the formula that DropRolls checks.
        std::string heroes;
        for (int type = 0; type < 108; ++type)
            heroes += (type ? "," : "") + std::string("{\"type\":") + std::to_string(type) +
                      ",\"hp\":" + std::to_string(type == 1 ? kHuge : 50 + type) +
                      ",\"ap\":" + std::to_string(type == 1 ? kHuge : 10 + type) +
                      ",\"attackid\":5,\"skillsid\":5,\"picture\":\"jiang0.png\"}";
        writeFile(m_catalogueDir + "hero.json", "{\"data\":[" + heroes + "]}");
        writeFile(m_catalogueDir + "cloth.json",
                  "{\"datas\":[{\"type\":3,\"defend\":4,\"magic\":5,\"ap\":6,\"hp\":7,\"star\":2,"
                  "\"name\":\"刀\",\"picture\":\"zb301.png\"},{\"type\":300,\"picture\":\"slot3.png\"}]}");
    }

    // Searches only the direct children of the battle and returns null until the result has been
    // added, so callers can use it to ask whether the result shows yet.
    GameOver* resultOf(const BattleScene& battle) const {
        for (const auto& child : battle.getChildren())
            if (auto* result = dynamic_cast<GameOver*>(child.get())) return result;
        return nullptr;
    }

    // The names of the pictures from files that the layer draws (label texts are rendered).
    static std::vector<std::string> picturesDrawn(engine::Node& layer) {
        // Visiting with an identity transform and full opacity collects the draw commands without
        // a window. A texture counts as a picture only if the cache holds its name, which leaves
        // out rendered text. A picture drawn twice is listed twice.
        engine::DrawList drawn;
        layer.visit(drawn, engine::AffineTransform{}, 255);
        std::vector<std::string> names;
        for (const engine::DrawCommand& command : drawn.commands())
            if (command.texture && engine::TextureCache::instance().holds(command.texture->name()))
                names.push_back(command.texture->name());
        return names;
    }

    // Lists images in child order, so comparing the result also checks which picture lies over
    // which. Positions must match exactly, and children that display no image are skipped.
    static std::vector<std::string> imagesAt(const engine::Node& layer, engine::Vec2 at) {
        std::vector<std::string> images;
        for (const auto& child : layer.getChildren())
            if (child->getPosition() == at && !child->displayedImage().empty())
                images.push_back(child->displayedImage());
        return images;
    }
};

// DropRoll::roll takes the stage's card and sword values and overwrites them with what really
// dropped, -1 standing for a failed roll, while also adding the drop to the player's data. The
// cases check both outputs together, since a value may come back unchanged and still grant
// nothing, as -3 and 99000 do.
TEST_F(Result, DropRolls) {
    struct Case {
        const char* what;
        int card, sword;
        // Used up in order by both rolls. In the first case three values serve 108 and 3001: the
        // 41 selects hero 41, and the item is added as well. In the second, 71 selects hero 107,
        // the last of the catalogue.
        std::deque<uint32_t> draws;
        int cardAfter, swordAfter;
        // Hero type 0 is a valid drop, so "none" has to be -1 and the checks below use >= 0 rather
        // than a truth test.
        int addedCard;  // hero type added to the roster, or -1
        bool addedItem; // item type 3 added
    };
    const Case cases[] = {
        {"both drop, a random hero of all", 108, 3001, {40, 41, 10}, 41, 3001, 41, true},
        {"a random four-star hero", 109, -1, {0, 71, 0}, 107, -1, 107, false},
        {"failed rolls", 5, 3001, {1, 9}, -1, -1, -1, false},
        {"a catalogue hero", 5, 3999, {20, 11}, 5, -1, 5, false},
        {"hero type 0 is a hero too", 0, -1, {0, 0}, 0, -1, 0, false},
        {"other values below 0 grant nothing", -3, 99000, {0, 0}, -3, 99000, -1, false},
        {"no equipment whatever the roll", -1, -1, {0, 0}, -1, -1, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a player without the earlier drops. The sizes are read after the
        // new data exists, because a first start may already own cards or items.
        GameData::resetForTests();
        GameData* data = GameData::shareGameData();
        const size_t cards = data->getHeros().size(), items = data->getZhuangbei().size();
        // Local copies, because roll() writes its outcome into its arguments and the table is
        // const.
        int card = c.card, sword = c.sword;
        DropRoll::roll(card, sword, drawing(c.draws));
        EXPECT_EQ(card, c.cardAfter);
        EXPECT_EQ(sword, c.swordAfter);
        const auto heroes = data->getHeros();
        // An assertion rather than an expectation: if nothing was added, back() below would
        // inspect an older card or an empty list.
        ASSERT_EQ(heroes.size(), cards + (c.addedCard >= 0 ? 1 : 0));
        if (c.addedCard >= 0) {
            const HeroType& added = heroes.back();
            EXPECT_EQ(added.type, c.addedCard);
            EXPECT_EQ(added.level, 1);
            EXPECT_EQ(added.exlevel, 0);
            EXPECT_EQ(added.pos, 0);
            // For hero 41 this expects 91 and 51, the catalogue values at level 1 with nothing
            // worn.
            EXPECT_EQ(added.totalhp, 50 + c.addedCard);
            EXPECT_EQ(added.totalap, 10 + c.addedCard);
            for (const ZhuangBeiType& slot : added.zhuang)
                EXPECT_EQ(slot.type, 0);
        }
        const auto owned = data->getZhuangbei();
        ASSERT_EQ(owned.size(), items + (c.addedItem ? 1 : 0));
        if (c.addedItem) {
            const ZhuangBeiType& item = owned.back();
            EXPECT_EQ(item.type, 3);
            EXPECT_EQ(item.level, 1);
            EXPECT_EQ(item.wearer, 0);
            EXPECT_EQ(item.ap, 6);
            EXPECT_EQ(item.picture, "zb301.png");
        }
    }
}

TEST_F(Result, VictoryShowsItsHeadlineRewardsCountingUpAndBothDropsByName) {
    // Money and experience are read before setData(), which credits them at once. The labels only
    // catch up afterwards, so the data already holds the full 120 and 30 while the texts still say
    // 0.
    GameData* data = GameData::shareGameData();
    const int money = data->money, xp = data->xp;
    auto result = engine::makeRef<GameOver>(true);
    result->setData(30, 120, 41, 3001);
    EXPECT_EQ(data->money, money + 120);
    EXPECT_EQ(data->xp, xp + 30);

    // Colour tells the two reward lines apart from the other labels. The lambda reads the children
    // anew at each call, so it can be used before and after the counting.
    auto labels = [&result](engine::Color3B color) {
        std::vector<std::string> texts;
        for (const auto& child : result->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->getColor() == color)
                texts.push_back(label->getString());
        return texts;
    };
    EXPECT_EQ(labels(engine::kBlue), (std::vector<std::string>{"获得银子:0", "获得经验:0"}));
    stepFrames(30);
    EXPECT_EQ(labels(engine::kBlue), (std::vector<std::string>{"获得银子:120", "获得经验:30"}));

    // The drops share one point 90 below the centre. Each brings its own frame, hence headbk4.png
    // twice in the expected order.
    const engine::Size win = engine::Director::instance().getWinSize();
    const engine::Vec2 dropPoint(win.width / 2, win.height / 2 - 90);
    // The item's picture is drawn over the card's head, both on the drop frame.
    EXPECT_EQ(imagesAt(*result, dropPoint),
              (std::vector<std::string>{"headbk4.png", "head41.png", "headbk4.png", "zb301.png"}));
    EXPECT_TRUE(imagesAt(*result, {win.width / 2, win.height / 2}) ==
                std::vector<std::string>{"gameover.png"});
    EXPECT_EQ(imagesAt(*result, {win.width / 2, win.height / 2 + 162}), std::vector<std::string>{"win.png"})
        << "a victory has its headline";

    // The drops are named beside their frame, above the OK button.
    const HeroType hero = *Config::sharedConfig()->findHero(41);
    // Both names sit in a single label, one per line, so the whole text has to match for the label
    // to be found.
    const std::string names = "获得 " + std::string(hero.name) + "\n获得 " +
                              std::string(Config::sharedConfig()->getZhuangBei().at(3).name);
    engine::Label* named = nullptr;
    for (const auto& child : result->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child.get()); label && label->getString() == names)
            named = label;
    ASSERT_NE(named, nullptr);
    const engine::Rect box = named->boundingBox();
    EXPECT_GT(box.minX(), dropPoint.x + 66) << "right of the frame";
    EXPECT_GT(box.minY(), win.height / 2 - 210 + 32) << "clear of the OK button";
}

// Both passes use the same player, so the second starts from the experience the first one left.
// The level is therefore read again in each pass, and 1000 more is expected to announce exactly
// the next level.
TEST_F(Result, APlayerLevelReachedIsAnnouncedOnTheResult) {
    GameData* data = GameData::shareGameData();
    struct Case {
        int experience;
        bool raises;
    };
    for (const Case& c : {Case{10, false}, Case{1000, true}}) {
        const int before = data->level;
        auto result = engine::makeRef<GameOver>(true);
        result->setData(c.experience, 0, -1, -1);
        std::vector<std::string> announced;
        for (const auto& child : result->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child.get());
                label && label->getString().rfind("升至", 0) == 0)
                announced.push_back(label->getString());
        EXPECT_EQ(announced, c.raises
                                 ? std::vector<std::string>{"升至 " + std::to_string(before + 1) + " 级!"}
                                 : std::vector<std::string>{});
    }
}

// No setData() call is made here: constructing the result with false must be enough to show the
// failure over the panel and must leave the player's data alone.
TEST_F(Result, DefeatPaysNothingAndShowsTheFailure) {
    GameData* data = GameData::shareGameData();
    const int money = data->money, xp = data->xp;
    auto result = engine::makeRef<GameOver>(false);
    const engine::Size win = engine::Director::instance().getWinSize();
    EXPECT_EQ(imagesAt(*result, {win.width / 2, win.height / 2}),
              (std::vector<std::string>{"gameover.png", "fail.png"}));
    EXPECT_EQ(data->money, money);
    EXPECT_EQ(data->xp, xp);
}

// What a result draws, won or lost, dropped or not, is among the pictures named for its stage's
// card and equipment values, which a battle makes ready before its result shows.
TEST_F(Result, EveryPictureOfTheResultIsNamedForItsStage) {
    struct Case {
        const char* what;
        bool victory;
        int card, sword; // after the drop roll
    };
    const Case cases[] = {
        {"both dropped", true, 41, 3001},  {"the card", true, 41, -1},  {"the item", true, -1, 3001},
        {"nothing dropped", true, -1, -1}, {"a defeat", false, -1, -1},
    };
    // The list is made once for the stage's full offer and has to cover the smaller outcomes too,
    // so each drawn picture is looked up in it instead of comparing the lists for equality.
    const std::vector<std::string> named = GameOver::firstFramePictures(41, 3001);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto result = engine::makeRef<GameOver>(c.victory);
        if (c.victory) result->setData(30, 120, c.card, c.sword);
        const std::vector<std::string> drawn = picturesDrawn(*result);
        // Without this the loop below would pass for a layer that draws nothing.
        EXPECT_FALSE(drawn.empty());
        for (const std::string& name : drawn)
            EXPECT_NE(std::find(named.begin(), named.end(), name), named.end()) << name;
    }
    // Both headlines are named even without drops, since the list takes no outcome and has to
    // serve a win and a defeat.
    EXPECT_EQ(GameOver::firstFramePictures(-1, -1),
              (std::vector<std::string>{"gameover.png", "ok1.png", "win.png", "fail.png"}))
        << "no drop frame where nothing can drop";
}

// From the fall of a side's last unit, the battle makes its result's pictures ready and holds
// them: the result draws those very textures, however the cache trims what nobody holds. Not
// before: they are not held through the whole battle.
TEST_F(Result, ABattleHoldsItsResultsPicturesBeforeTheResultShows) {
    // With a limit of 0 the cache has no room for textures that nobody holds, so those found later
    // must be held by the battle itself.
    engine::TextureCache::instance().setByteLimit(0);
    engine::JsonValue record = stageRecord();
    record.set("card", 41);
    record.set("sword", 3001);
    auto battle = startBattle(record);
    // At 60 frames a second, 175 frames are about 2.9 s, just before the fall. The loop then
    // allows 95 more, 270 in all or 4.5 s, and stops on the first frame with a result.
    stepFrames(175); // the enemy falls at 3 s
    EXPECT_TRUE(battle->resultPictures().textures().empty());
    for (int frame = 0; frame < 95 && !resultOf(*battle); ++frame)
        stepFrames(1);
    GameOver* result = resultOf(*battle);
    ASSERT_NE(result, nullptr);
    std::vector<std::string> held;
    for (const auto& texture : battle->resultPictures().textures())
        held.push_back(texture->name());
    for (const std::string& name : GameOver::firstFramePictures(41, 3001))
        EXPECT_NE(std::find(held.begin(), held.end(), name), held.end()) << name;
    for (const std::string& name : picturesDrawn(*result))
        EXPECT_NE(std::find(held.begin(), held.end(), name), held.end()) << name;
    // The cache is a shared instance, so the limit of 0 would otherwise stay in force after this
    // test.
    engine::TextureCache::instance().setByteLimit(engine::TextureCache::kDefaultByteLimit);
}

TEST_F(Result, WonBattlePaysAtOnceAndOkClosesIt) {
    GameData* data = GameData::shareGameData();
    const int money = data->money;
    auto battle = startBattle(stageRecord());
    stepFrames(270);
    ASSERT_NE(resultOf(*battle), nullptr);
    EXPECT_EQ(data->money, money + 120); // paid before the player taps OK
    // Drops what the battle posted on its way here, so the list below holds only what the OK tap
    // causes, in order.
    engine::NotificationCenter::instance().clearHistory();

    const engine::Size win = engine::Director::instance().getWinSize();
    tapAt({win.width / 2, win.height / 2 - 210});
    EXPECT_EQ(postedNames(), (std::vector<std::string>{"menuvisible", "battle"}));
    EXPECT_EQ(battle->getParent(), nullptr);
}

TEST_F(Result, TouchesElsewhereStayWithTheResult) {
    auto battle = startBattle(stageRecord());
    stepFrames(270);
    ASSERT_NE(resultOf(*battle), nullptr);
    engine::NotificationCenter::instance().clearHistory();
    tapAt({40, 30}); // the speed button lies beneath the result
    EXPECT_EQ(battle->getActionInterval(), 3);
    EXPECT_TRUE(postedNames().empty());
}

// Only a win in map mode 1 or 2 announces a conquest, each under its own name. The names must
// match the posted strings letter for letter, spelling included.
TEST_F(Result, ConquestNotificationByMapMode) {
    struct Case {
        int mapMode;
        bool win;
        std::vector<std::string> posted;
    };
    const Case cases[] = {
        {0, true, {}},  {1, true, {"countrysucess"}}, {2, true, {"threesucess"}}, {1, false, {}},
        {2, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapMode);
        if (c.win)
            writeSides({Fighter{1, kHuge, kHuge, 5}}, {Fighter{7, 1}});
        else
            writeSides({Fighter{1, 1}}, {Fighter{7, kHuge, kHuge, 5}});
        engine::NotificationCenter::instance().clearHistory();
        auto battle = startBattle(stageRecord(), c.mapMode);
        // The win shows after 270 frames, or 4.5 s, while the lost fight is given 450 frames, or
        // 7.5 s.
        stepFrames(c.win ? 270 : 450);
        ASSERT_NE(resultOf(*battle), nullptr);
        EXPECT_EQ(postedNames(), c.posted);
        // Posting "battle" takes the battle off the scene, so the next case does not run beside
        // it. It comes after the name check because it enters the history too.
        engine::NotificationCenter::instance().postNotification("battle");
        EXPECT_EQ(battle->getParent(), nullptr);
    }
}
