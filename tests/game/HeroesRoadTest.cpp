/*
 * Runs the built program on a script and judges it by what the run leaves behind: dumps of the
 * scene tree, the saved roster and settings, and pictures. SetUp() writes the player and a roster
 * of five cards, so slots, levels and silver have known starting values. The test then walks
 * through the dumps in the order of the script, from the team picker to the closed details popup,
 * comparing them with those values.
 */
#ifdef CINNABAR_EXE

#include "tests/game/ScriptRun.h"

#include "core/SaveFiles.h"
#include "heroes/HeroLayer.h"
#include "heroes/ShengJiLayer.h"
#include "rules/LevelUp.h"
#include "ui/LevelUpLayer.h"

#include <filesystem>

using namespace engine;

namespace {

/// The first shown node of the class whose tag is the given one, or null.
const JsonValue* shownWithTag(const JsonValue& dump, const std::string& className, int tag) {
    // The result points into the dump, so the caller keeps the dump in a variable for as long as
    // it uses the node.
    for (const JsonValue* node : shown(dump, className))
        if ((*node)["tag"].asInt() == tag) return node;
    return nullptr;
}

/// The hero screens on a roster of five cards, two of them in the team, for a player at level 20.
class HeroesRoadTest : public ScriptRunTest {
protected:
    void SetUp() override {
        m_settings = R"({"first": true, "level": 20})";
        const int types[] = {3, 108, 5, 12, 40};
        std::vector<HeroType> roster(5);
        for (int i = 0; i < 5; ++i) {
            roster[i].type = types[i];
            // Levels run from 5 to 9, a sum of 35 that one upgrade raises to 36. Cards 0 and 1
            // take slots 1 and 2; slot 0 means outside the team.
            roster[i].level = 5 + i;
            roster[i].pos = i < 2 ? i + 1 : 0;
        }
        std::ofstream(m_out + kRosterFile) << rosterJson(roster, SavePositions(roster, {})).toCompactString();
    }

    /// The team slot of each card in the roster file the run left.
    std::vector<int> savedSlots() const {
        std::vector<int> slots;
        const JsonValue saved = dump("myhero.json");
        for (size_t i = 0; i < saved.size(); ++i)
            slots.push_back(saved[i]["pos"].asInt());
        return slots;
    }
};

TEST_F(HeroesRoadTest, FormationPickerRearrangementAndTheHeroPageWithItsPopups) {
    // The checks below read what the run leaves, so a failed script ends the test here.
    ASSERT_EQ(runScript("heroes_road.txt"), 0);

    EXPECT_EQ(shown(dump("group.json"), "GroupLayer").size(), 1u);
    const JsonValue picker = dump("picker.json");
    EXPECT_EQ(shown(picker, "HeroListLayer").size(), 1u);
    const std::vector<const JsonValue*> buttons = shown(picker, "Button");
    EXPECT_TRUE(std::any_of(buttons.begin(), buttons.end(), [](const JsonValue* b) {
        return (*b)["image"].asString() == "shangzhen1.png";
    })) << "the add mode's button reads 上阵";
    const JsonValue added = dump("added.json");
    EXPECT_TRUE(shown(added, "HeroListLayer").empty());
    const JsonValue* slot3 = shownWithTag(added, "Button", 3);
    ASSERT_NE(slot3, nullptr);
    // Card 2 of the roster has type 5, which gives both the picture jiang5.png and the expected
    // name.
    EXPECT_EQ((*slot3)["image"].asString(), "jiang5.png");
    std::vector<const JsonValue*> slotTexts;
    collect(
        *slot3, [](const JsonValue& n) { return n["text"].isString(); }, slotTexts);
    ASSERT_EQ(slotTexts.size(), 1u) << "the card just added shows its name";
    EXPECT_EQ((*slotTexts[0])["text"].asString(), heroName(5));
    // Card 2 went into slot 3, then slot 1 (card 0) was dragged onto slot 4.
    EXPECT_EQ(savedSlots(), (std::vector<int>{4, 2, 3, 0, 0}));

    const JsonValue hero = dump("hero.json");
    ASSERT_EQ(shown(hero, "HeroLayer").size(), 1u);
    for (int n : {0, 1, 2})
        EXPECT_NE(shownWithTag(hero, "Layout", HeroLayer::kFirstPageTag + n), nullptr) << n;
    // Three cards are in the team by now, so pages 0 to 2 exist and a fourth must not.
    EXPECT_EQ(shownWithTag(hero, "Layout", HeroLayer::kFirstPageTag + 3), nullptr);

    EXPECT_EQ(shown(dump("levelup.json"), "ShengJiLayer").size(), 1u);
    int levels = 0;
    const JsonValue saved = dump("myhero.json");
    for (size_t i = 0; i < saved.size(); ++i)
        levels += saved[i]["level"].asInt();
    EXPECT_EQ(levels, 5 + 6 + 7 + 8 + 9 + 1) << "one card rose a level";
    // The settings name no silver, so the player starts with 20000 and whatever is missing was the
    // price.
    const int paid = 20000 - dump("settings.json")["money"].asInt();
    EXPECT_GT(paid, 0);
    // Beside the next step the price label shows that step's price, not the one just paid.
    int from = 0;
    // Finds the step whose price equals the silver spent. The bound of 100 ends the search when no
    // price matches.
    while (from < 100 && levelUpPrice(kHeroPriceStart, from) != paid)
        ++from;
    EXPECT_TRUE(
        showsText(dump("levelstep.json"), "银两:" + std::to_string(levelUpPrice(kHeroPriceStart, from + 1))));
    EXPECT_EQ(shown(dump("strengthen.json"), "QiangHuaLayer").size(), 1u);
    EXPECT_TRUE(shown(dump("strengthen.json"), "ShengJiLayer").empty()) << "the back key closed it";
    const JsonValue details = dump("details.json");
    EXPECT_EQ(shown(details, "HeroInfoLayer").size(), 1u);
    for (const std::string& text : shownTexts(details))
        EXPECT_EQ(text.find("造成造成"), std::string::npos) << text;
    const JsonValue closed = dump("closed.json");
    EXPECT_TRUE(shown(closed, "HeroInfoLayer").empty());
    EXPECT_EQ(shown(closed, "HeroLayer").size(), 1u);
    for (const char* picture : {"formation.png", "hero.png", "details.png"})
        EXPECT_TRUE(std::filesystem::exists(m_out + picture)) << picture;
}

} // namespace

#endif
