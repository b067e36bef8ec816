/*
 * Drives the world map page, its stage list and the battles they start, and checks them by what
 * appears in the scene, in the settings on disk and in the notification history. The fixture
 * writes small layouts and stage files to a temporary directory, and a test adjusts those files or
 * presets conquest keys before openMap() builds the page. From there control runs from a city
 * touch to a stage list (stage mode) or straight to a battle (the other modes), and a won battle
 * comes back to the page as a stored key. Records carry distinct card values, so a running battle
 * reveals which record started it.
 */
#include "battle/BattleScene.h"
#include "campaign/FightLayer.h"
#include "campaign/GameMapLayer.h"
#include "campaign/StageDropText.h"
#include "engine/base/FileCommit.h"
#include "engine/base/JsonValue.h"
#include "engine/base/SettingsStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TableView.h"
#include "tests/game/GameFixture.h"
#include "tests/game/NodeQueries.h"
#include "tests/support/FaultInjector.h"
#include "ui/Pointer.h"

#include <set>

using namespace engine;

namespace {

// Layout tags run from 1 to 21, while city indexes, setting keys and stage records run from 0 to
// 20; many checks below hinge on that shift of one.
constexpr int kCities = 21;

/// How many flags the widget carries.
int flagsOn(Node* city) {
    // Counts by picture name and among direct children only, so labels, seals and pointers on the
    // same city do not count.
    int flags = 0;
    for (const auto& child : city->getChildren())
        flags += child->displayedImage() == "qi4.png" ? 1 : 0;
    return flags;
}

/// The lines of the output that mention the word (other lines report missing pictures).
std::vector<std::string> linesAbout(const std::string& output, const std::string& word) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.find(word) != std::string::npos) lines.push_back(line);
    return lines;
}

// The format must take exactly one int. snprintf cuts the result at 63 characters, which the short
// keys, file names and notices built here stay below.
std::string formatted(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

/// A city layout: a 1024 by 1024 panel with the cities (class cityClass) tagged 1 to 21 except
/// the left-out tags, in a grid that fits the visible part of the map panel.
std::string cityLayout(const char* cityClass, const std::set<int>& leftOut = {}) {
    JsonValue cities = JsonValue::array();
    for (int tag = 1; tag <= kCities; ++tag) {
        if (leftOut.count(tag)) continue;
        JsonValue city = JsonValue::object();
        city.set("class", cityClass);
        city.set("tag", tag);
        // Seven cities to a row: tag 1 stands at (60, 980), tag 8 starts the second row at (60,
        // 840) and tag 21 ends the third at (570, 700). With steps of 85 and 140 against a size of
        // 70 by 50, no two cities overlap.
        city.set("x", 60 + ((tag - 1) % 7) * 85);
        city.set("y", 980 - ((tag - 1) / 7) * 140);
        city.set("width", 70);
        city.set("height", 50);
        city.set("touchEnabled", true);
        cities.append(city);
    }
    JsonValue root = JsonValue::object();
    root.set("class", "Layout");
    root.set("width", 1024);
    root.set("height", 1024);
    root.set("children", cities);
    JsonValue document = JsonValue::object();
    document.set("version", 1);
    document.set("root", root);
    return document.toCompactString();
}

/// A stage record without enemies (its battle is won at the first frame) whose "card" value
/// identifies it; no drop can be granted from it.
JsonValue stage(const std::string& name, int id, int card = -1, int sword = -1) {
    // A card of -1 is replaced by 1000 + id, so the value -1 itself is not written; stage("x",
    // 105) gets card 1105, xp 115 and coin 205. A sword of -1 goes into the record unchanged.
    JsonValue record = JsonValue::object();
    record.set("name", name);
    record.set("xp", 10 + id);
    record.set("coin", 100 + id);
    record.set("card", card == -1 ? 1000 + id : card);
    record.set("sword", sword);
    record.set("chalevel", 1);
    record.set("startData", JsonValue::object());
    return record;
}

// Wraps the records in an object under "data"; their order matters, because a city or a list row
// picks its record by position.
std::string stageFile(const std::vector<JsonValue>& records) {
    JsonValue data = JsonValue::array();
    for (const JsonValue& record : records)
        data.append(record);
    JsonValue document = JsonValue::object();
    document.set("data", data);
    return document.toCompactString();
}

/// The world map page in a running scene that holds a stand-in for the bottom menu (tag 888),
/// over layouts, country files and stage files of its own and the small test catalogue (no
/// pictures).
class CampaignTest : public GameFixture {
protected:
    // The search paths are narrowed before anything of the campaign is loaded. The files written
    // at the end are in place before a test calls openMap(), so a test can still replace or delete
    // them first.
    void SetUp() override {
        GameFixture::SetUp();
        m_files = testpaths::freshTempDir();
        // Only these files: none of the shipped maps or stage files may stand in for a missing one.
        FileUtils::instance().setSearchPaths({m_files, testpaths::sourceDir() + "tests/game/fixtures/core/"});
        Config::resetForTests();
        restart();

        // The two layouts differ in widget class, so a city's type tells which one is shown:
        // Button cities belong to the stage mode, Layout cities to the country mode.
        writeResource("mapLayer_1.json", cityLayout("Button"));
        writeResource("mapLayer_2.json", cityLayout("Layout"));
        std::vector<JsonValue> country, three;
        for (int i = 0; i < kCities; ++i) {
            // Different id ranges keep the two modes apart: record 5 has card 1105 in the country
            // file and 1205 in the three-country file.
            country.push_back(stage("country " + std::to_string(i), 100 + i));
            three.push_back(stage("three " + std::to_string(i), 200 + i));
        }
        writeResource("country.json", stageFile(country));
        writeResource("threecountry.json", stageFile(three));
        // Each of these cities gets two stages, the first with card 1000 + city and the second
        // with card 108. The remaining cities have no file, and one test opens city 5 for exactly
        // that reason.
        for (int city : {0, 1, 2, 3, 4, 20})
            writeResource(formatted("map_%d.json", city),
                          stageFile({stage("city " + std::to_string(city), city),
                                     stage("second", 50 + city, 108, -1)}));
    }

    // An existing file of that name is replaced. The temporary stream closes at the end of the
    // statement, so the text is complete on disk when the next line runs.
    void writeResource(const std::string& name, const std::string& text) const {
        std::ofstream(m_files + name, std::ios::binary) << text;
    }

    /// Runs a scene with the bottom-menu stand-in and a new world map page on it.
    void openMap() {
        m_scene = Scene::create();
        m_bottomMenu = makeRef<Node>();
        m_scene->addChild(m_bottomMenu, 1000, 888);
        Director::instance().runWithScene(m_scene);
        m_page = create<GameMapLayer>();
        ASSERT_TRUE(m_page);
        m_scene->addChild(m_page);
    }

    // Searches on every call instead of keeping a pointer, because switching modes replaces the
    // root. The result is null when the layout could not be loaded.
    Node* mapRoot() const {
        for (Node* node : subtree(m_page.get()))
            if (node->getTag() == GameMapLayer::kMapRootTag) return node;
        return nullptr;
    }

    /// The city widget with the tag under the current map root (stage mode: the city index;
    /// other modes: the index + 1).
    ui::Widget* cityByTag(int tag) const {
        Node* root = mapRoot();
        return root ? ui::seekWidgetByTag(dynamic_cast<ui::Widget*>(root), tag) : nullptr;
    }

    // The list hangs on the page but the battle hangs on the scene, so a battle goes on after its
    // page has been removed.
    FightLayer* stageList() const { return childOf<FightLayer>(m_page.get()); }
    BattleScene* battle() const { return childOf<BattleScene>(m_scene.get()); }

    /// The name shown in the first cell of the open stage list.
    std::string firstStageName() const {
        // A missing cell or label yields an empty string, so the caller sees a mismatch in the
        // name instead of a crash.
        auto* table = childOf<ui::TableView>(stageList());
        ui::TableViewCell* cell = table ? table->cellAtIndex(0) : nullptr;
        auto* label = cell ? dynamic_cast<Label*>(cell->getChildByTag(FightLayer::kNameTag)) : nullptr;
        return label ? label->getString() : "";
    }

    /// Lets the battle end (it has no enemies) and closes its result as the OK button does.
    void finishBattle() {
        // The order counts: two frames let the battle be won and its conquest be posted, then the
        // two notifications close the result, and one more frame passes before callers check that
        // the battle is gone.
        stepFrames(2);
        NotificationCenter::instance().postNotification("menuvisible");
        NotificationCenter::instance().postNotification("battle");
        stepFrames(1);
    }

    /// Sets a boolean key as an earlier session would have left it.
    static void preset(const std::string& key) {
        // The flush puts the key on disk, where stored() looks for it too. Keys accumulate within
        // a test, since nothing here clears them.
        SettingsStore::instance().setBoolForKey(key, true);
        SettingsStore::instance().flush();
    }

    /// The boolean key as flushed to disk.
    static bool stored(const std::string& key) {
        // Reloading first makes the answer come from the file instead of memory, so a key that was
        // set but not flushed does not count as stored. An absent key reads as false.
        SettingsStore::instance().reload();
        return SettingsStore::instance().getBoolForKey(key, false);
    }

    // File names are appended directly, so the path has to end with a separator.
    std::string m_files;
    RefPtr<Scene> m_scene;
    // Tests watch its visibility, which is switched off while a battle is on.
    RefPtr<Node> m_bottomMenu;
    RefPtr<GameMapLayer> m_page;
};

// The indexes cover both ends of the range: city 20 carries tag 21 in the layout file, so finding
// it under 20 proves that the page tagged the widgets anew.
TEST_F(CampaignTest, TheStageModeShowsTheCitiesByNameAndTagsThemByIndex) {
    openMap();
    ASSERT_NE(mapRoot(), nullptr);
    const std::pair<int, const char*> cities[] = {
        {0, "延安府"}, {3, "野猪林"}, {15, "水泊梁山"}, {20, "汴京"}};
    for (const auto& [index, name] : cities) {
        auto* city = dynamic_cast<ui::Button*>(cityByTag(index));
        ASSERT_NE(city, nullptr) << index;
        EXPECT_EQ(city->getTitleText(), name);
        // At level 1 the gates of cities 0, 1 and 2 are -10, -5 and 0 and therefore met, while
        // city 3 needs level 5.
        if (index <= 2) {
            EXPECT_EQ(city->getTitleColor(), kRed) << "open at level 1; the others are greyed";
        }
        EXPECT_EQ(city->getTitleFontSize(), 32);
    }
}

TEST_F(CampaignTest, TheLevelGatesOpenCityIAtLevelFiveITimesLessTen) {
    struct Case {
        int level, city;
        bool opens;
    };
    // Gates are tried just below and exactly at their level: 5 * 3 - 10 = 5 for city 3, 10 for
    // city 4 and 90 for city 20.
    const Case cases[] = {{1, 0, true}, {1, 1, true},  {1, 2, true},  {1, 3, false},   {4, 3, false},
                          {5, 3, true}, {9, 4, false}, {10, 4, true}, {89, 20, false}, {90, 20, true}};
    for (const Case& c : cases) {
        openMap();
        // The level changes after the page was built, so the touch itself has to read the current
        // level; a gate worked out once at creation would fail the higher cases.
        GameData::shareGameData()->level = c.level;
        m_page->buttonTouchEvent(cityByTag(c.city));
        FightLayer* list = stageList();
        const std::vector<std::string> notices = childTexts(m_page.get());
        if (c.opens) {
            ASSERT_NE(list, nullptr) << c.level << " " << c.city;
            EXPECT_EQ(firstStageName(), "city " + std::to_string(c.city)); // map_<index>, not the layout tag
            EXPECT_TRUE(notices.empty());
        } else {
            EXPECT_EQ(list, nullptr) << c.level << " " << c.city;
            // A refused city shows one notice with the level it needs, such as "5级开放" for city 3,
            // and opens no list.
            EXPECT_EQ(notices, std::vector<std::string>{formatted("%d级开放", 5 * c.city - 10)});
            ASSERT_NE(childOf<Label>(m_page.get()), nullptr);
            EXPECT_EQ(childOf<Label>(m_page.get())->getColor(), kWhite);
        }
    }
}

TEST_F(CampaignTest, TheStageMapGreysAndSealsLockedCitiesAndPointsAtTheNextCityToPlay) {
    // Every city widget must exist before this is called, as the lookup is not checked for null;
    // the loop over the cities below asserts that first.
    auto pointedCities = [this] {
        std::vector<int> cities;
        for (int i = 0; i < kCities; ++i)
            if (cityByTag(i)->getChildByTag(kPointerTag)) cities.push_back(i);
        return cities;
    };
    struct Case {
        int level;
        std::vector<std::string> won; // stages won before the map opens
        int lastOpen;
        std::vector<int> pointed;
    };
    // The order of the cases matters, because won stages carry over from one to the next. The
    // third case completes city 0 together with the key of the second, the fourth completes cities
    // 1 and 2 and leaves no open city to point at, and the fifth reaches level 10, which opens
    // cities 3 and 4 and moves the pointer to 3.
    const Case cases[] = {
        {1, {}, 2, {0}},
        {1, {"stagewon0_0"}, 2, {0}},
        {1, {"stagewon0_1"}, 2, {1}}, // both of 延安府's stages won now
        {1, {"stagewon1_0", "stagewon1_1", "stagewon2_0", "stagewon2_1"}, 2, {}},
        {10, {}, 4, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        for (const std::string& key : c.won)
            preset(key);
        openMap();
        GameData::shareGameData()->level = c.level;
        // Showing the stage mode again after the level change makes the map draw its seals,
        // colours and pointer for the new level.
        m_page->leftButtonclick();
        for (int i = 0; i < kCities; ++i) {
            auto* city = dynamic_cast<ui::Button*>(cityByTag(i));
            ASSERT_NE(city, nullptr);
            Node* seal = city->getChildByTag(GameMapLayer::kLockTag);
            if (i <= c.lastOpen) {
                EXPECT_EQ(seal, nullptr) << i;
                EXPECT_EQ(city->getColor(), kWhite) << i;
                EXPECT_EQ(city->getTitleColor(), kRed) << i;
            } else {
                ASSERT_NE(seal, nullptr) << i;
                EXPECT_EQ(seal->displayedImage(), "lock.png");
                EXPECT_LT(city->getColor().r, 255) << "greyed: " << i;
                EXPECT_NE(city->getTitleColor(), kRed) << i;
            }
        }
        EXPECT_EQ(pointedCities(), c.pointed);
        m_page->removeFromParent();
    }
}

TEST_F(CampaignTest, AWonStageCarriesItsSealAndThePointerMovesToTheNextStage) {
    openMap();
    m_page->buttonTouchEvent(cityByTag(2));
    auto* table = childOf<ui::TableView>(stageList());
    ASSERT_NE(table, nullptr);
    // Fetches the cell anew each time, so it reads the table as it is after the battle. Every cell
    // has a won seal that is merely shown or hidden, whereas the pointer may be absent altogether.
    auto marks = [table](size_t index) {
        Node* cell = table->cellAtIndex(index);
        Node* pointer = cell->getChildByTag(kPointerTag);
        return std::pair<bool, bool>{cell->getChildByTag(FightLayer::kWonTag)->isVisible(),
                                     pointer && pointer->isVisible()};
    };
    using Marks = std::pair<bool, bool>; // won seal, pointer
    EXPECT_EQ(marks(0), (Marks{false, true}));
    EXPECT_EQ(marks(1), (Marks{false, false}));

    const Size win = Director::instance().getWinSize();
    // The list's top edge lies 600 - 360 = 240 above the middle of the window and a cell is 193
    // high, so half a cell down is 143.5 above the middle.
    tapAt(Vec2(win.width / 2, win.height / 2 - 360 + 600 - 193 * 0.5f)); // the first cell
    ASSERT_NE(battle(), nullptr);
    finishBattle(); // a victory: the stage has no enemies
    EXPECT_TRUE(stored("stagewon2_0"));
    EXPECT_EQ(marks(0), (Marks{true, false}));
    EXPECT_EQ(marks(1), (Marks{false, true}));
    // No stage of city 0 has been won, so it remains the next city to play even though the player
    // won a stage in city 2.
    EXPECT_EQ(cityByTag(2)->getChildByTag(kPointerTag), nullptr) << "the map points at 延安府 still";
}

TEST_F(CampaignTest, AWonStageIsMarkedInTheOneCommitOfItsVictory) {
    openMap();
    m_page->buttonTouchEvent(cityByTag(2));
    const Size win = Director::instance().getWinSize();
    tapAt(Vec2(win.width / 2, win.height / 2 - 360 + 600 - 193 * 0.5f)); // the first cell
    ASSERT_NE(battle(), nullptr);
    FaultInjector commits; // counts the journals put in place, fails none
    // Only renames onto the journal name match, and the thousandth is far out of reach, so the
    // injector works as a counter. It is created after the battle has started, which keeps earlier
    // commits out of the count.
    commits.failAt(1000, FaultInjector::Mode::Once, EIO, [](FileOp op, const std::string& path) {
        return op == FileOp::Rename && path.ends_with(FileCommit::kJournalName);
    });
    stepFrames(2); // the victory: the stage has no enemies
    EXPECT_EQ(commits.count(), 1) << "the seal apart from the rewards: a stop between keeps one";
    EXPECT_TRUE(stored("stagewon2_0"));
}

TEST_F(CampaignTest, ACountryCityIsConqueredByItsWonBattleAndThenRefused) {
    // Key number 3 belongs to the widget with tag 4, as the country mode tags its cities with
    // index + 1.
    preset("countrylevel3");
    openMap();
    m_page->rightButtonclick();
    EXPECT_EQ(flagsOn(cityByTag(4)), 1);
    EXPECT_EQ(flagsOn(cityByTag(5)), 0);
    EXPECT_EQ(childTexts(cityByTag(4)), std::vector<std::string>{"大名府"});

    // A conquered city answers with a notice and starts no battle, so its conquest cannot be
    // repeated.
    m_page->rightButtonEvent(cityByTag(4));
    EXPECT_EQ(battle(), nullptr);
    EXPECT_EQ(childTexts(m_page.get()), std::vector<std::string>{"这座城市你已经攻占"});

    m_page->rightButtonEvent(cityByTag(6));
    ASSERT_NE(battle(), nullptr);
    EXPECT_EQ(battle()->getZOrder(), 10);
    EXPECT_EQ(battle()->getCardValue(), 1000 + 105); // country record 5
    EXPECT_FALSE(m_bottomMenu->isVisible());

    finishBattle();
    EXPECT_EQ(battle(), nullptr);
    // The win is stored under the country mode's own key; the three-country key with the same
    // number stays unset.
    EXPECT_TRUE(stored("countrylevel5"));
    EXPECT_FALSE(stored("threelevel5"));
    EXPECT_EQ(GameData::shareGameData()->countrylevel, 5);
    EXPECT_EQ(flagsOn(cityByTag(6)), 1); // planted at once

    m_page->rightButtonclick(); // shown again: still conquered
    EXPECT_EQ(flagsOn(cityByTag(6)), 1);
}

TEST_F(CampaignTest, TwentyConqueredCountryCitiesOpenTheThreeCountryModeOnceTheCountryModeIsShown) {
    // Indexes 0 to 18 are tags 1 to 19, which leaves tags 20 and 21 to conquer.
    for (int i = 0; i < 19; ++i)
        preset(formatted("countrylevel%d", i));
    openMap();
    ui::Widget* threeButton = nullptr;
    for (auto* button : nodesOf<ui::Button>(m_page.get()))
        if (button->getTag() == GameMapLayer::kThreeCountryModeTag) threeButton = button;
    ASSERT_NE(threeButton, nullptr);

    m_page->rightButtonclick();
    EXPECT_FALSE(stored("country30")); // 19 of 21
    // The root's address serves as the mark of the current map: a refused switch leaves the same
    // root in place, an accepted one builds another.
    Node* countryRoot = mapRoot();
    m_page->menuCallback(threeButton);
    EXPECT_EQ(childTexts(m_page.get()), std::vector<std::string>{"请通关占山为王"});
    EXPECT_EQ(mapRoot(), countryRoot);

    m_page->rightButtonEvent(cityByTag(21)); // the twentieth battle
    finishBattle();
    EXPECT_EQ(flagsOn(cityByTag(21)), 1);
    // The twentieth win alone does not unlock the mode. The key "country30" is written when the
    // country mode is next shown, hence the second rightButtonclick() below.
    EXPECT_FALSE(stored("country30"));

    m_page->rightButtonclick();
    EXPECT_TRUE(stored("country30"));
    countryRoot = mapRoot();
    m_page->menuCallback(threeButton);
    EXPECT_NE(mapRoot(), countryRoot);
    EXPECT_EQ(childTexts(cityByTag(1)), std::vector<std::string>{"延安府"});
}

TEST_F(CampaignTest, TheThreeCountryModeKeepsItsOwnFlagsAndNames) {
    // Each mode gets one conquest at a different city, index 2 (tag 3) and index 5 (tag 6), so
    // flags read from the wrong mode's keys would stand on the wrong city.
    for (const char* key : {"country30", "threelevel2", "countrylevel5"})
        preset(key);
    openMap();
    m_page->threeButtonclick();
    EXPECT_EQ(flagsOn(cityByTag(3)), 1);
    EXPECT_EQ(flagsOn(cityByTag(6)), 0);
    EXPECT_EQ(childTexts(cityByTag(3)), std::vector<std::string>{"五台山"}); // list A, not "太原府"

    m_page->threeButtonEvent(cityByTag(3));
    EXPECT_EQ(battle(), nullptr);
    EXPECT_EQ(childTexts(m_page.get()), std::vector<std::string>{"这座城市你已经攻占"});

    m_page->threeButtonEvent(cityByTag(6)); // conquered in the country mode only
    ASSERT_NE(battle(), nullptr);
    EXPECT_EQ(battle()->getCardValue(), 1000 + 205);
    finishBattle();
    EXPECT_TRUE(stored("threelevel5"));
    // The history keeps the posts made so far, which lets the test show both that the
    // three-country conquest was announced and that the country one was not.
    const auto& posts = NotificationCenter::instance().history();
    EXPECT_NE(std::find(posts.begin(), posts.end(), NotificationCenter::Posted{"threesucess", {}}),
              posts.end());
    EXPECT_EQ(std::find(posts.begin(), posts.end(), NotificationCenter::Posted{"countrysucess", {}}),
              posts.end());

    // Going back to the country mode turns the flags round: tag 6 has one from the preset key,
    // while the three-country conquest of tag 3 leaves no trace.
    m_page->rightButtonclick();
    EXPECT_EQ(flagsOn(cityByTag(3)), 0);
    EXPECT_EQ(flagsOn(cityByTag(6)), 1);
    EXPECT_FALSE(stored("countrylevel2"));
}

TEST_F(CampaignTest, ALeftPageNoLongerHearsWonBattles) {
    openMap();
    m_page->rightButtonclick();
    m_page->rightButtonEvent(cityByTag(8));
    // The extra reference keeps the page alive, so the missing key can only come from the page
    // having stopped listening, not from its destruction.
    RefPtr<GameMapLayer> left = m_page; // still referenced, but off the scene
    left->removeFromParent();
    stepFrames(2); // the battle is won and posts its conquest
    EXPECT_FALSE(stored("countrylevel7"));

    m_page = create<GameMapLayer>(); // a new page starts in the stage mode and hears the next win
    m_scene->addChild(m_page);
    // A Button city means that the stage layout is shown, so the new page did not take over the
    // country mode of the old one.
    ASSERT_NE(dynamic_cast<ui::Button*>(cityByTag(0)), nullptr);
    m_page->rightButtonclick();
    m_page->rightButtonEvent(cityByTag(10));
    stepFrames(2);
    EXPECT_TRUE(stored("countrylevel9"));
    // The second win, at tag 10, marks index 9 alone; the conquest that went unheard is not made
    // up for later.
    EXPECT_FALSE(stored("countrylevel7"));
}

TEST_F(CampaignTest, AMissingLayoutOrCityWidgetLeavesThatCityOutWithOneDiagnosticLine) {
    // Both layouts are changed before openMap(), as the page loads the stage layout while it is
    // being created.
    std::remove((m_files + "mapLayer_1.json").c_str());
    writeResource("mapLayer_2.json", cityLayout("Layout", {7}));
    testing::internal::CaptureStdout();
    openMap();
    const std::string stageOut = testing::internal::GetCapturedStdout();
    EXPECT_EQ(mapRoot(), nullptr);
    // The output is filtered by word because this catalogue has no pictures and their absence is
    // reported as well. Comparing the whole vector demands exactly one line, not one per city.
    EXPECT_EQ(linesAbout(stageOut, "mapLayer"),
              std::vector<std::string>{"missing resource: mapLayer_1.json"});

    testing::internal::CaptureStdout();
    m_page->rightButtonclick();
    const std::string countryOut = testing::internal::GetCapturedStdout();
    EXPECT_EQ(linesAbout(countryOut, "mapLayer"),
              std::vector<std::string>{"world map: layout mapLayer_2.json has no city widget with tag 7"});
    EXPECT_EQ(cityByTag(7), nullptr);
    EXPECT_EQ(childTexts(cityByTag(8)), std::vector<std::string>{"二龙山"});
    // The gap at tag 7 does not shift its neighbours: tag 8 keeps its own name and still starts a
    // battle.
    m_page->rightButtonEvent(cityByTag(8));
    EXPECT_NE(battle(), nullptr);
}

// A stage's two drop values and the line they must produce. A value that names nothing is allowed
// and gives an empty line.
struct DropCase {
    int card, sword;
    const char* text;
};

TEST_F(CampaignTest, TheDropLineNamesOneDropTheEquipmentFirst) {
    // Where both values name a drop, the sword wins: {108, 401999} gives "铠" and not the line for
    // card 108. In the rows with card -1 the record holds 1000, because stage() replaces the -1,
    // and that value names no card either.
    const DropCase cases[] = {
        {108, -1, "随机掉落108将之一"},
        {109, -1, "随机掉落72地煞星之一"},
        {3, -1, "随机掉落:赵云"},
        {3, 301000, "随机掉落:青釭剑"},
        {108, 401999, "随机掉落:铠"},
        {-1, 701000, "随机掉落:马"},
        {-1, -1, ""},
        {500, -1, ""},
        {500, 999000, ""},
    };
    for (const DropCase& c : cases)
        EXPECT_EQ(stageDropText(stage("s", 0, c.card, c.sword)), c.text) << c.card << " " << c.sword;
}

TEST_F(CampaignTest, StageCellsShowTheirStageAndAReusedCellLosesTheOldDrop) {
    // Five stages with a drop, then stages without one: scrolling the first cell out of view
    // reuses it for a stage without a drop.
    std::vector<JsonValue> records;
    // Rows 0 to 4 get card 108 and so a drop line; rows 5 to 9 get 1005 to 1009, which give none.
    // Only such a change from text to no text can reveal a line left over in a reused cell.
    for (int k = 0; k < 10; ++k)
        records.push_back(stage("stage " + std::to_string(k), k, k < 5 ? 108 : -1, -1));
    writeResource("map_0.json", stageFile(records));
    openMap();
    m_page->buttonTouchEvent(cityByTag(0));
    auto* table = childOf<ui::TableView>(stageList());
    ASSERT_NE(table, nullptr);

    ui::TableViewCell* first = table->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    auto text = [](Node* cell, int tag) {
        return dynamic_cast<Label&>(*cell->getChildByTag(tag)).getString();
    };
    EXPECT_EQ(text(first, FightLayer::kNameTag), "stage 0");
    EXPECT_EQ(text(first, FightLayer::kRewardTag), "经验:10\n银子:100");
    EXPECT_EQ(text(first, FightLayer::kDropTag), "随机掉落108将之一");
    EXPECT_EQ(dynamic_cast<Label&>(*first->getChildByTag(FightLayer::kNameTag)).getColor(), kRed);
    EXPECT_EQ(dynamic_cast<Label&>(*first->getChildByTag(FightLayer::kDropTag)).getColor(), kBlue);
    EXPECT_EQ(first->getChildByTag(FightLayer::kBackgroundTag)->displayedImage(), "cellbg.png");

    // Holds the cell while the table takes it out of view and gives it to another row.
    RefPtr<ui::TableViewCell> reused(first);
    const size_t children = first->getChildrenCount();
    // Scrolls by five cell heights, 965 in all, which carries the five rows with a drop out of
    // view.
    table->setContentOffset(Vec2(0, table->getContentOffset().y + 193 * 5));
    size_t reusedIdx = reused->getIdx();
    // Asking the table for that row proves that the cell is in use there and that its index is not
    // a leftover from before the scroll.
    ASSERT_EQ(table->cellAtIndex(reusedIdx), reused.get()); // the table reused the first cell
    ASSERT_GE(reusedIdx, 5u);
    EXPECT_EQ(text(reused.get(), FightLayer::kNameTag), "stage " + std::to_string(reusedIdx));
    EXPECT_EQ(text(reused.get(), FightLayer::kRewardTag),
              "经验:" + std::to_string(10 + reusedIdx) + "\n银子:" + std::to_string(100 + reusedIdx));
    EXPECT_EQ(text(reused.get(), FightLayer::kDropTag), "");
    EXPECT_EQ(reused->getChildrenCount(), children); // refilled, not rebuilt
}

TEST_F(CampaignTest, TappingAStageStartsItsBattleOverTheListAndTheListRemains) {
    openMap();
    m_page->buttonTouchEvent(cityByTag(2));
    ASSERT_NE(stageList(), nullptr);
    const Size win = Director::instance().getWinSize();
    const float listTop = win.height / 2 - 360 + 600;
    // One and a half cells, 289.5, below the list's top edge is the middle of the second row. Its
    // card 108 differs from the first stage's 1002, so the battle shows which row was hit.
    tapAt(Vec2(win.width / 2, listTop - 193 * 1.5f)); // the second cell
    ASSERT_NE(battle(), nullptr);
    EXPECT_EQ(battle()->getCardValue(), 108);
    EXPECT_FALSE(m_bottomMenu->isVisible());

    finishBattle();
    EXPECT_EQ(battle(), nullptr);
    EXPECT_NE(stageList(), nullptr);
    const auto& posts = NotificationCenter::instance().history();
    // Stage battles must not announce a conquest, or a listening page would mark a country or
    // three-country city as taken.
    for (const char* conquest : {"countrysucess", "threesucess"})
        EXPECT_EQ(std::find(posts.begin(), posts.end(), NotificationCenter::Posted{conquest, {}}),
                  posts.end());
}

TEST_F(CampaignTest, AMissingStageFileGivesAnEmptyListThatStillCloses) {
    openMap();
    // Level 15 is exactly the gate of city 5 (5 * 5 - 10), so the touch gets past the gate and on
    // to the stage file that does not exist.
    GameData::shareGameData()->level = 15;
    m_page->buttonTouchEvent(cityByTag(5));
    FightLayer* list = stageList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->numberOfCellsInTableView(nullptr), 0u);
    list->close(nullptr);
    EXPECT_EQ(stageList(), nullptr);
}

} // namespace
