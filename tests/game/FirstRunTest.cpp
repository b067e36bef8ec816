/*
 * Starts the application as a device would, on an empty or prepared save directory, and checks
 * what comes up and what lands on disk. launch() sets the frame size and runs a new AppDelegate;
 * quit() drops what is in memory, so the next launch() has the files alone to go by. The "first"
 * flag in the settings decides between the opening story and the main scene, unless save files
 * already exist. The last part, built when CINNABAR_EXE is defined, starts the real headless
 * program instead and reads the JSON it dumps and saves.
 */
#include "GameFixture.h"

#include "app/AppDelegate.h"
#include "app/RendererInit.h"
#include "scenes/LoginScene.h"
#include "scenes/PageTags.h"
#include "scenes/SceneGame.h"

#include "engine/base/FileUtils.h"
#include "engine/base/JsonValue.h"
#include "engine/base/SettingsStore.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/sdl/HeadlessPlatform.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/wait.h>

class FirstRunTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        searchFirst("story");
    }

    /// A process start on a device with the frame size.
    void launch(engine::Size frame = {640, 960}) {
        // The frame size has to be known before run(), because the design size is worked out from
        // it.
        engine::Director::instance().setFrameSize(frame);
        m_app = std::make_unique<AppDelegate>();
        // An ASSERT leaves only this helper, not the calling test, so callers check the scene
        // themselves.
        ASSERT_EQ(m_app->run(), 0);
    }

    /// The process ends; the next launch sees only what is on disk.
    void quit() {
        // The director lets go of its scenes first; then restart() drops the player state and
        // reloads the settings.
        engine::Director::instance().reset();
        restart();
    }

    engine::Scene* running() const { return engine::Director::instance().getRunningScene(); }
    // The story is a LoginScene layer as the single child of the running scene, whereas the main
    // scene is itself a SceneGame.
    bool storyRuns() const {
        return running() && running()->getChildrenCount() == 1 &&
               dynamic_cast<LoginScene*>(running()->getChildren()[0].get());
    }
    bool mainSceneWithHomePage() const {
        // With no running scene the cast gives null and the && stops before getChildByTag() is
        // reached.
        return dynamic_cast<SceneGame*>(running()) && running()->getChildByTag(kHomePageTag);
    }

    std::unique_ptr<AppDelegate> m_app;
};

TEST_F(FirstRunTest, AStoryLeftUnfinishedStillGivesTheStartingSet) {
    launch();
    EXPECT_TRUE(storyRuns());
    quit(); // the flag is on disk although the story never finished
    EXPECT_TRUE(engine::SettingsStore::instance().getBoolForKey("first", false));

    // The second start skips the story but must still hand out the starting set of two cards and
    // five items.
    launch();
    EXPECT_TRUE(mainSceneWithHomePage());
    EXPECT_EQ(GameData::shareGameData()->getHeros().size(), 2u);
    EXPECT_EQ(GameData::shareGameData()->getZhuangbei().size(), 5u);
    EXPECT_TRUE(saveExists("myzhuangbei.json"));
}

TEST_F(FirstRunTest, SaveFilesNeverReplayTheStoryWhateverTheSettingsSay) {
    // No settings file, a truncated one, a number where a bool belongs, and a plain false: with a
    // roster on disk, none of them may bring the story back.
    const char* settings[] = {nullptr, "{\"first\":tr", "{\"first\":1}", "{\"first\":false}"};
    for (const char* text : settings) {
        SCOPED_TRACE(text ? text : "no settings file");
        // Clears what the previous round's run stored, so the nullptr case really starts without a
        // file.
        std::filesystem::remove(savePath("settings.json"));
        if (text) writeSave("settings.json", text);
        writeSave("myhero.json", "[{\"type\":5,\"index\":0,\"pos\":1,\"level\":9}]");
        // The store still holds the earlier settings in memory; without this the text just written
        // would not be seen.
        engine::SettingsStore::instance().reload();
        launch();
        EXPECT_TRUE(mainSceneWithHomePage());
        ASSERT_EQ(GameData::shareGameData()->getHeros().size(), 1u);
        // Level 9 comes from the roster written above, so the player's card was loaded and not
        // replaced by a starting set.
        EXPECT_EQ(GameData::shareGameData()->getHeros()[0].level, 9);
        quit();
    }
}

namespace {

/// Measures every text as one small box and notes, for each, whether the settings file on disk
/// already says that the game has been started.
class FlagWatchingRasterizer : public engine::TextRasterizer {
public:
    explicit FlagWatchingRasterizer(std::string settingsFile) : m_settingsFile(std::move(settingsFile)) {}

    engine::Size measure(const std::string& text, const engine::TextStyle&) override {
        // Reads the file anew for each text instead of asking the settings store, whose value in
        // memory could run ahead of the disk.
        std::ostringstream file;
        file << std::ifstream(m_settingsFile, std::ios::binary).rdbuf();
        const std::optional<engine::JsonValue> settings = engine::JsonValue::parse(file.str());
        // A file that does not parse counts as "flag not set".
        seen.emplace_back(text, settings && (*settings)["first"].asBool());
        return {10, 10};
    }
    // No picture is made; the tests need only the order in which texts are measured.
    std::optional<engine::Image> render(const std::string&, const engine::TextStyle&) override {
        return std::nullopt;
    }

    std::vector<std::pair<std::string, bool>> seen; ///< text measured, flag on disk then

private:
    std::string m_settingsFile;
};

/// Puts the rasterizer in place for one test; the real one comes back afterwards.
class RasterizerSwap {
public:
    explicit RasterizerSwap(std::unique_ptr<engine::TextRasterizer> r) {
        engine::Platform::instance().setTextRasterizer(std::move(r));
    }
    ~RasterizerSwap() {
        // Order matters: scenes go first, then the swapped rasterizer, and last the headless
        // platform is installed again.
        engine::Director::instance().reset(); // no label outlives its rasterizer
        engine::Platform::instance().setTextRasterizer(nullptr);
        engine::installHeadlessPlatform();
    }
};

} // namespace

TEST_F(FirstRunTest, TheFlagIsOnDiskBeforeTheFirstLineShows) {
    auto owned = std::make_unique<FlagWatchingRasterizer>(savePath("settings.json"));
    // Kept because ownership moves to the platform on the next line. It stays usable while swap is
    // in scope, which is until the test ends.
    FlagWatchingRasterizer* watcher = owned.get();
    // Must be in place before launch(), during which the first texts are measured.
    RasterizerSwap swap(std::move(owned));
    launch();
    ASSERT_FALSE(watcher->seen.empty());
    EXPECT_EQ(watcher->seen.front().first, "刘备"); // the first line's name
    EXPECT_TRUE(watcher->seen.front().second);
}

TEST_F(FirstRunTest, DesignWidthIs640WithTheFrameRatioButNeverLowerThan960) {
    // With the flag set, launch() goes to the main scene and not to the story.
    engine::SettingsStore::instance().setBoolForKey("first", true);
    // A frame wider than 2:3 (a tablet, a landscape window) gets the 960-high design with bars.
    const std::pair<engine::Size, float> cases[] = {
        {{1080, 1920}, 640.0f * 1920 / 1080}, {{640, 960}, 960}, {{768, 1024}, 960}, {{1280, 720}, 960}};
    // At 1080x1920 the height is 640 * 1920 / 1080, about 1137.8. At 768x1024 the ratio would give
    // 853.3 and at 1280x720 only 360, so both are raised to 960.
    for (auto [frame, height] : cases) {
        SCOPED_TRACE(frame.width);
        launch(frame);
        const engine::Director& director = engine::Director::instance();
        EXPECT_EQ(director.getWinSize().width, 640);
        EXPECT_FLOAT_EQ(director.getWinSize().height, height);
        EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
        const engine::Node* background = running()->getChildren().front().get();
        EXPECT_FLOAT_EQ(background->getScaleX(), 1.0f);
        // The background is drawn for 960 and stretched in height alone, by about 1.185 for the
        // tallest frame.
        EXPECT_FLOAT_EQ(background->getScaleY(), height / 960);
        quit();
        // quit() has gone back to the settings on disk, so the flag is set again for the next
        // round.
        engine::SettingsStore::instance().setBoolForKey("first", true);
    }
}

TEST_F(FirstRunTest, BackgroundAndForegroundStopAndStartTheFrameLoop) {
    launch();
    engine::Director& director = engine::Director::instance();
    m_app->applicationDidEnterBackground();
    EXPECT_FALSE(director.isAnimating());
    const uint64_t frames = director.getFrameCount();
    // Three steps that must not count while in the background; the same three count again after
    // the return.
    stepFrames(3);
    EXPECT_EQ(director.getFrameCount(), frames);
    m_app->applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
    stepFrames(3);
    EXPECT_EQ(director.getFrameCount(), frames + 3);
}

TEST_F(FirstRunTest, AFingerDownWhenTheAppGoesAwayIsCancelledNotTapped) {
    // This first start leaves the flag on disk, so the second one opens the main scene, where the
    // button is.
    launch();
    quit();
    launch();
    ASSERT_TRUE(mainSceneWithHomePage());
    stepFrames(30); // past the opening guard
    engine::TouchDispatcher& touches = *engine::Director::instance().getTouchDispatcher();
    const engine::Vec2 warButton(372.5f, 50);
    touches.touchBegan(warButton, 3);
    m_app->applicationDidEnterBackground();
    m_app->applicationWillEnterForeground();
    // Same finger id as the touch that began. The touch was cancelled on the way out, so this
    // release has nothing to complete and no page opens.
    touches.touchEnded(warButton, 3); // the host hands over the release it saw while away
    stepFrames(3);
    EXPECT_TRUE(mainSceneWithHomePage());
    EXPECT_FALSE(running()->getChildByTag(kMapPageTag));
}

TEST_F(FirstRunTest, RendererInitStartsTheGameOnceThenOnlyRebuildsGraphics) {
    auto& notifications = engine::NotificationCenter::instance();
    testing::internal::CaptureStdout();
    initRenderer(720, 1280);
    const std::string firstLog = testing::internal::GetCapturedStdout();
    // Searched for within the log, since a start may print other lines too; the rebuild below must
    // print exactly its one line.
    EXPECT_NE(firstLog.find("renderer initialised at 720x1280: application started\n"), std::string::npos);
    engine::Application* app = engine::Application::getInstance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(engine::Director::instance().getFrameSize(), engine::Size(720, 1280));
    EXPECT_TRUE(storyRuns());
    engine::Scene* scene = running();
    EXPECT_TRUE(notifications.history().empty());

    testing::internal::CaptureStdout();
    initRenderer(720, 1280);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "renderer re-initialised at 720x1280: graphics state rebuilt\n");
    // Lets one frame run after the rebuild: application and scene must be the same objects as
    // before, not new ones that look alike.
    stepFrames(1);
    EXPECT_EQ(engine::Application::getInstance(), app);
    EXPECT_EQ(running(), scene);
    const std::vector<engine::NotificationCenter::Posted> posted = {
        {"event_come_to_foreground", std::nullopt}};
    // The history was empty after the start, so this single notification comes from the second
    // call.
    EXPECT_EQ(notifications.history(), posted);
}

#ifdef CINNABAR_EXE
namespace {

// A missing file gives an empty string, so a comparison fails instead of the read throwing.
std::string fileText(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

engine::JsonValue parseFile(const std::string& path) {
    std::optional<engine::JsonValue> doc = engine::JsonValue::parse(fileText(path));
    // Unparsable text gives a default value, which lets the callers' expectations report the
    // failure.
    return doc ? *doc : engine::JsonValue();
}

/// One start of the headless program on the data directory; its exit code. The script, the
/// program's output and the dumps go to work.
int runHeadless(const std::string& data, const std::string& work, const std::string& script) {
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before the program starts.
    std::ofstream(work + "script.txt") << script;
    const std::string command = std::string("'") + CINNABAR_EXE + "' --headless --res '" +
                                testpaths::resDir() + "' --data '" + data + "' --script '" + work +
                                "script.txt' > '" + work + "output.txt' 2>&1";
    const int status = std::system(command.c_str());
    // -1 stands for a run that did not exit by itself, which can't be mistaken for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// The child of a dumped node with the class, or null.
const engine::JsonValue* childOfClass(const engine::JsonValue& node, const std::string& cls) {
    const engine::JsonValue& children = node["children"];
    // Looks at direct children only. The result points into the given document, so the caller has
    // to keep that alive.
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i]["class"].asString() == cls) return &children[i];
    return nullptr;
}

void expectMainSceneWithHomePage(const engine::JsonValue& dump) {
    const engine::JsonValue& scene = dump["scene"];
    EXPECT_EQ(scene["class"].asString(), "SceneGame");
    const engine::JsonValue* home = childOfClass(scene, "HomeLayer");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ((*home)["tag"].asInt(), kHomePageTag);
}

} // namespace

TEST_F(FirstRunTest, HeadlessFirstRunPlaysTheStoryOnceThenStartsOnTheMainScene) {
    const std::string data = testpaths::freshTempDir();
    const std::string work = testpaths::freshTempDir();
    // Taken from the same resource the program plays, so the number of taps and the expected texts
    // follow the story file.
    const engine::JsonValue story = parseFile(testpaths::resDir() + "story.json")["datas"];

    // The story takes no tap in its first quarter second.
    std::string script = "dump " + work + "story.json\nwait 0.5\n";
    for (size_t i = 0; i < story.size(); ++i)
        script += "tap 320 100\n";
    // One frame after the last tap lets the main scene come up before it is dumped.
    script += "frames 1\ndump " + work + "main.json\nquit\n";
    ASSERT_EQ(runHeadless(data, work, script), 0) << fileText(work + "output.txt");

    if (story.size() > 0) {
        const engine::JsonValue shown = parseFile(work + "story.json");
        const engine::JsonValue* layer = childOfClass(shown["scene"], "LoginScene");
        ASSERT_NE(layer, nullptr);
        // The box is found by its tag, not by its place among the layer's children; its own first
        // two children are the name and the message.
        const engine::JsonValue* box = nullptr;
        for (size_t i = 0; i < (*layer)["children"].size(); ++i)
            if ((*layer)["children"][i]["tag"].asInt() == LoginScene::kDialogueBoxTag)
                box = &(*layer)["children"][i];
        ASSERT_NE(box, nullptr);
        EXPECT_EQ((*box)["children"][0]["text"].asString(), story[0]["name"].asString());
        EXPECT_EQ((*box)["children"][1]["text"].asString(), story[0]["msg"].asString());
    }
    expectMainSceneWithHomePage(parseFile(work + "main.json"));
    EXPECT_EQ(parseFile(data + "myhero.json").size(), 2u);
    EXPECT_EQ(parseFile(data + "myzhuangbei.json").size(), 5u);
    EXPECT_TRUE(parseFile(data + "settings.json")["first"].asBool());

    // The second run uses the same data directory and no taps. It must open on the main scene and
    // leave the roster file as it was, byte for byte.
    const std::string roster = fileText(data + "myhero.json");
    ASSERT_EQ(runHeadless(data, work, "frames 1\ndump " + work + "again.json\nquit\n"), 0)
        << fileText(work + "output.txt");
    expectMainSceneWithHomePage(parseFile(work + "again.json"));
    EXPECT_EQ(fileText(data + "myhero.json"), roster);
}
#endif
