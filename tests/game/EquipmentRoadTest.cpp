#ifdef CINNABAR_EXE

#include "tests/game/ScriptRun.h"

using namespace engine;

namespace {

class EquipmentRoadTest : public ScriptRunTest {};

// A new player's first card (公孙胜, attack 258) takes the starting weapon, item 0 of type 301,
// from its first slot: the list offers it, the card's totals show it, both files agree on it
// and the battle fights with it.
TEST_F(EquipmentRoadTest, ASlotsItemJoinsTheCardsTotalsAndItsNextBattle) {
    ASSERT_EQ(runScript("equipment_road.txt"), 0);
    const std::vector<std::string> before = shownTexts(dump("hero.json"));
    ASSERT_GE(before.size(), 3u);
    EXPECT_EQ(before[2], "258");
    const JsonValue list = dump("list.json");
    ASSERT_EQ(shown(list, "ZhuangBeiListLayer").size(), 1u);
    std::vector<const JsonValue*> listTexts;
    collect(
        *shown(list, "ZhuangBeiListLayer")[0], [](const JsonValue& n) { return n["text"].isString(); },
        listTexts);

    const JsonValue equipped = dump("equipped.json");
    EXPECT_TRUE(shown(equipped, "ZhuangBeiListLayer").empty());
    const std::vector<std::string> after = shownTexts(equipped);
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after[1], before[1]) << "a weapon adds no health";
    EXPECT_GT(std::stoi(after[2]), 258) << "the weapon's attack shows in the totals";
    const std::string added = std::to_string(std::stoi(after[2]) - 258);
    EXPECT_TRUE(std::any_of(listTexts.begin(), listTexts.end(),
                            [&](const JsonValue* text) { return (*text)["text"].asString() == added; }))
        << "the list showed the attack the weapon adds: " << added;

    const JsonValue roster = dump("myhero.json");
    EXPECT_EQ(roster[0]["zhuang0"].asInt() / 1000, 301);
    EXPECT_EQ(roster[0]["index0"].asInt(), 0);
    EXPECT_EQ(dump("myzhuangbei.json")[0]["user"].asInt(), 0);
    EXPECT_EQ(shown(dump("battle.json"), "BattleScene").size(), 1u);
}

} // namespace

#endif
