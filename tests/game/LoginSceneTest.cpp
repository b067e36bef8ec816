/*
 * Plays the opening story from fixture folders and checks the dialogue box line by line, then the
 * save files and the main scene that follow the last line. play() sets the search paths and runs
 * the story's scene, whose nodes story() and box() look up afresh through the director. The saves
 * appear with the tap that ends the story, but the main scene takes over a frame later, so the
 * tests step a frame before looking for it.
 */
#include "GameFixture.h"

#include "core/SaveFiles.h"
#include "scenes/LoginScene.h"
#include "scenes/PageTags.h"
#include "scenes/SceneGame.h"

#include "engine/base/FileUtils.h"
#include "engine/base/JsonValue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

struct Line {
    const char* name;
    const char* msg;
    const char* picture;
};

// tests/game/fixtures/story/story.json
const Line kStory[] = {
    {"刘备", "天下大乱，黄巾四起。", "hero3.png"},
    {"关羽", "大哥，我们何不招兵买马，匡扶汉室，还天下一个太平？这一路上必定艰难，但我愿追随左右。",
     "hero108.png"},
    {"张飞", "俺也一样！", "hero3.png"}};

} // namespace

class LoginSceneTest : public GameFixture {
protected:
    /// The story of a folder below tests/game/fixtures with the small catalogue (and the built
    /// pictures unless told otherwise), its scene running.
    void play(const std::string& folder, bool withResources = true) {
        // The story's folder is listed first, then the small catalogue, then the built pictures.
        // With "core" the same folder stands twice, which gives a run without a story file.
        const std::string fixtures = testpaths::sourceDir() + "tests/game/fixtures/";
        std::vector<std::string> paths = {fixtures + folder + "/", fixtures + "core/"};
        if (withResources) paths.push_back(testpaths::resDir());
        engine::FileUtils::instance().setSearchPaths(paths);
        engine::Director::instance().runWithScene(LoginScene::scene());
    }

    // The story layer must be the scene's first child. Null comes back without a running scene or
    // when that child is of another type; box() does not check for it, so call box() only while
    // the story runs.
    LoginScene* story() const {
        engine::Scene* scene = engine::Director::instance().getRunningScene();
        return scene ? dynamic_cast<LoginScene*>(scene->getChildren().at(0).get()) : nullptr;
    }
    engine::Node* box() const { return story()->getChildByTag(LoginScene::kDialogueBoxTag); }

    // The children are taken by place: name, text, portrait. A failed ASSERT leaves only this
    // helper, and the calling test goes on.
    void expectLine(const Line& line) {
        engine::Node* dialogue = box();
        ASSERT_EQ(dialogue->getChildrenCount(), 3u);
        const engine::Size size = dialogue->getContentSize();
        auto* name = dynamic_cast<engine::Label*>(dialogue->getChildren()[0].get());
        auto* msg = dynamic_cast<engine::Label*>(dialogue->getChildren()[1].get());
        auto* portrait = dynamic_cast<engine::Sprite*>(dialogue->getChildren()[2].get());
        ASSERT_TRUE(name && msg && portrait);
        EXPECT_EQ(name->getString(), line.name);
        EXPECT_EQ(name->getColor(), engine::kRed);
        EXPECT_EQ(name->getFontName(), "Marker Felt");
        EXPECT_EQ(name->getFontSize(), 32);
        EXPECT_EQ(name->getPosition(), engine::Vec2(0.2f * size.width, 0.9f * size.height));
        EXPECT_EQ(msg->getString(), line.msg);
        EXPECT_EQ(msg->getColor(), engine::kBlue);
        EXPECT_EQ(msg->getDimensions().width, 300);
        EXPECT_LE(msg->getContentSize().width, 300);
        EXPECT_EQ(msg->getPosition(), engine::Vec2(0.5f * size.width - 120, 0.4f * size.height));
        EXPECT_EQ(portrait->getTextureName(), line.picture);
        const engine::Size face = portrait->getContentSize();
        // Half the picture in from the right and up from the bottom: a box 600 wide and a face of
        // 100 x 120 would give (550, 60).
        EXPECT_EQ(portrait->getPosition(), engine::Vec2(size.width - face.width / 2, face.height / 2));
        for (const auto& child : dialogue->getChildren())
            EXPECT_EQ(child->getZOrder(), 1);
    }

    void expectMainSceneWithHomePage() {
        auto* main = dynamic_cast<SceneGame*>(engine::Director::instance().getRunningScene());
        ASSERT_NE(main, nullptr);
        EXPECT_NE(main->getChildByTag(kHomePageTag), nullptr);
    }
};

TEST_F(LoginSceneTest, BackgroundAndDialogueBoxFillTheWindow) {
    engine::Director::instance().setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::ShowAll);
    play("story");
    auto* background = dynamic_cast<engine::Sprite*>(story()->getChildByTag(0));
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getTextureName(), "storybg.png");
    EXPECT_EQ(background->getPosition(), engine::Vec2(320, 568));
    EXPECT_FLOAT_EQ(background->getScaleY(), 1136.0f / 960);
    auto* dialogue = dynamic_cast<engine::Sprite*>(box());
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->getTextureName(), "chatbg.png");
    EXPECT_EQ(dialogue->getPosition(), engine::Vec2(320, dialogue->getContentSize().height / 2));
}

TEST_F(LoginSceneTest, EachTapShowsTheNextLineAndTheLastOneSeedsThePlayer) {
    play("story");
    // The first line shows before a tap, so each pass checks and then taps. The roster check in
    // the second and third pass proves that the earlier taps saved nothing.
    for (const Line& line : kStory) {
        SCOPED_TRACE(line.name);
        expectLine(line);
        EXPECT_FALSE(saveExists(kRosterFile));
        tapAt({320, 100});
        stepFrames(1);
    }
    // The tap after the last line.
    EXPECT_TRUE(saveExists(kRosterFile));
    EXPECT_TRUE(saveExists(kEquipmentFile));
    expectMainSceneWithHomePage();

    const std::optional<engine::JsonValue> roster = engine::JsonValue::parse(readSave(kRosterFile));
    ASSERT_TRUE(roster);
    EXPECT_EQ((*roster)[0]["index0"].asInt(), -1); // an empty slot names no owned item

    const std::vector<HeroType> heros = GameData::shareGameData()->getHeros();
    ASSERT_EQ(heros.size(), 2u);
    EXPECT_EQ(heros[0].type, 3);
    EXPECT_EQ(heros[0].pos, 1);
    EXPECT_EQ(heros[1].type, 108);
    EXPECT_EQ(heros[1].pos, 2);
    // An empty slot has id 0 in memory but -1 in the file; an item without a wearer follows the
    // same rule.
    EXPECT_EQ(heros[1].zhuang[3].id, 0);
    const std::vector<ZhuangBeiType> items = GameData::shareGameData()->getZhuangbei();
    ASSERT_EQ(items.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        // Gives the types 301, 401, 501, 601 and 701 for i from 0 to 4.
        EXPECT_EQ(items[i].type, (i + 3) * 100 + 1);
        EXPECT_EQ(items[i].level, 1);
        EXPECT_EQ(items[i].wearer, 0);
    }
    const std::optional<engine::JsonValue> equipment = engine::JsonValue::parse(readSave(kEquipmentFile));
    ASSERT_TRUE(equipment);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ((*equipment)[i]["index"].asInt(), i);
        EXPECT_EQ((*equipment)[i]["user"].asInt(), -1);
    }
}

TEST_F(LoginSceneTest, FurtherTapsAfterTheEndChangeNothing) {
    play("story");
    for (size_t i = 0; i < std::size(kStory); ++i)
        tapAt({320, 100});
    // The extra card makes the data differ from the starting set. Without it, a further tap that
    // wrote the set again would leave the same text and go unnoticed.
    GameData::shareGameData()->addKapai(Config::sharedConfig()->getHerosType().at(5));
    const std::string roster = readSave(kRosterFile);
    tapAt({320, 100}); // still the story's frame: the main scene comes with the next one
    EXPECT_EQ(readSave(kRosterFile), roster);
    stepFrames(1);
    expectMainSceneWithHomePage();
}

TEST_F(LoginSceneTest, AStoryThatCannotBeReadEndsAtOnce) {
    // No story file; a broken one; lines in an object instead of an array.
    for (const char* folder : {"core", "story/malformed", "story/objects"}) {
        SCOPED_TRACE(folder);
        // Each folder needs a first start: files left by the pass before would satisfy the checks
        // below even if this story wrote none.
        engine::Director::instance().reset();
        GameData::resetForTests();
        std::filesystem::remove(savePath(kRosterFile));
        std::filesystem::remove(savePath(kEquipmentFile));
        play(folder, false);
        // No tap and no frame has run since play(), so the saves must be written while the scene
        // starts.
        EXPECT_TRUE(saveExists(kRosterFile));
        EXPECT_TRUE(saveExists(kEquipmentFile));
        stepFrames(1);
        expectMainSceneWithHomePage();
    }
}
