/*
 * Tests the home page: its layout, the level and experience it shows, the allowance paid by
 * elapsed minutes, its notices, red dots and page textures. A test usually prepares the player,
 * calls openHome(), sets a clock that stands still, and acts by a tap or a direct call. It then
 * reads the result from the page's nodes, from the balances in GameData and, where saving matters,
 * from the settings after a restart. GameData, the settings, the notification history and the
 * director are shared singletons, so the player must be prepared before the page is built and the
 * history cleared before posts are compared exactly.
 */
#include "GameFixture.h"
#include "NodeQueries.h"

#include "equipment/ZhuangBeiListLayer.h"
#include "heroes/HeroListLayer.h"
#include "home/HomeLayer.h"
#include "home/JiangLiLayer.h"
#include "home/TipWindows.h"
#include "rules/LevelRewards.h"
#include "scenes/PageTags.h"
#include "scenes/SceneGame.h"
#include "ui/Badge.h"

#include "engine/base/WallClock.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/AudioEngine.h"
#include "engine/scene/CountUp.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>

using namespace engine;

namespace {

/// A local time of the test's clock in December 2026; day 32 is the first of January 2027.
std::time_t december(int day, int hour, int minute, int second = 0) {
    std::tm t{};
    // tm counts years from 1900 and months from 0, so 2026 is stored as 126 and December as 11.
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    // The day may lie past the month's end: mktime() carries day 32 over into January, which gives
    // the case across a year its second time.
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value leaves it to mktime() to find out whether daylight saving time applies.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

void setClock(std::time_t now) {
    // The lambda keeps its own copy of the time, so the clock stands still until the next
    // setClock(), however many frames run.
    setTimeSource([now] { return now; });
}

// Silver is GameData's money and premium its coin. The struct holds totals as well as gains, and
// the defaulted comparison lets one EXPECT_EQ check both currencies.
struct Balances {
    int silver;
    int premium;
    bool operator==(const Balances&) const = default;
};

Balances balances() { return {GameData::shareGameData()->money, GameData::shareGameData()->coin}; }

// Builds the text the allowance notice must show: notice(600, 6) is "银子:600", a line break, then
// "元宝:6".
std::string notice(int silver, int premium) {
    return "银子:" + std::to_string(silver) + "\n元宝:" + std::to_string(premium);
}

/// The home page in a running scene, on the built resources and catalogue.
class HomeLayerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The scene starts without a page, so a test can still change the player before openHome()
        // builds one from that state.
        m_scene = Scene::create();
        Director::instance().runWithScene(m_scene);
    }

    void openHome() {
        // Drops the page of an earlier call, so a loop over cases has one home page in the scene
        // at a time.
        if (m_page) m_page->removeFromParent();
        m_page = create<HomeLayer>();
        // A failed ASSERT leaves this helper but not the calling test, which goes on with an empty
        // page.
        ASSERT_TRUE(m_page);
        m_scene->addChild(m_page, 1, kHomePageTag);
    }

    /// A player who never played: empty settings and no save files.
    void freshPlayer() {
        // The folder changes before restart(), so the state loaded next comes from the empty
        // folder and not from the previous case.
        FileUtils::instance().setWritablePath(testpaths::freshTempDir());
        restart();
    }

    ui::WidgetLayer* widgets() const { return childrenOf<ui::WidgetLayer>(m_page.get()).at(0); }
    // Null when the tag is missing or belongs to a widget that is not a button.
    ui::Button* button(int tag) const { return dynamic_cast<ui::Button*>(widgets()->getWidgetByTag(tag)); }
    // Sends a real touch to the middle of the button, so a notice lying above can take it. Tests
    // that must get past a notice call the page's method directly.
    void tapButton(int tag) {
        const Rect box = button(tag)->worldBoundingBox();
        tapAt({box.midX(), box.midY()});
    }

    /// The texts the page shows once its notices are closed and its counts have run (half a
    /// second): level, experience, silver, premium.
    std::vector<std::string> shown() {
        // Closing the notices changes the page: lastNotice() has nothing left to read from them,
        // so a test checks the notice before it calls shown().
        for (TipWindows* notice : childrenOf<TipWindows>(m_page.get()))
            notice->nextCallback(nullptr);
        stepFrames(30);
        // The two balances come first among the page's direct labels, silver before premium;
        // floating gains are direct labels too.
        const std::vector<Label*> balances = childrenOf<Label>(m_page.get());
        return {firstIn<ui::Text>(widgets())->getString(), childrenOf<Label>(widgets()).at(0)->getString(),
                balances.at(0)->getString(), balances.at(1)->getString()};
    }
    // Runs from 0 to 100, not from 0 to 1.
    float barPercentage() const { return firstIn<ProgressTimer>(m_page.get())->getPercentage(); }

    /// The newest notice's text, or empty when none shows one.
    std::string lastNotice() const {
        const std::vector<TipWindows*> notices = childrenOf<TipWindows>(m_page.get());
        if (notices.empty()) return "";
        const std::vector<Label*> labels = childrenOf<Label>(notices.back());
        // A notice closed by its button stays on its parent without children, so having no label
        // also counts as showing nothing.
        return labels.empty() ? "" : labels[0]->getString();
    }

    /// Pays the allowance at the time and returns what it added.
    Balances claimAt(std::time_t now) {
        setClock(now);
        const Balances before = balances();
        // Calls the page directly instead of tapping, so a notice left open by an earlier claim
        // cannot hold this one back.
        m_page->OnGetMoney();
        // Measures what really arrived, which is less than the notice announces when a balance
        // hits its upper limit.
        return {balances().silver - before.silver, balances().premium - before.premium};
    }

    RefPtr<Scene> m_scene;
    // Holds the page itself, so it outlives its removal from the scene and can still be inspected.
    RefPtr<HomeLayer> m_page;
};

TEST_F(HomeLayerTest, ANewPlayerSeesLevelOneWithOneOf330AndTheStartingRosterIsWritten) {
    // Proves that the roster file found further down was written by opening the page and did not
    // exist before.
    ASSERT_FALSE(saveExists("myhero.json"));
    openHome();
    EXPECT_EQ(shown(), (std::vector<std::string>{"1", "1/330", "20000", "1000"}));
    // One point of 330 fills about 0.3 percent of the bar.
    EXPECT_FLOAT_EQ(barPercentage(), 1.0f / 330 * 100);
    // The page builds the player state, so a start after an interrupted story has its cards.
    EXPECT_TRUE(saveExists("myhero.json"));
    EXPECT_EQ(GameData::shareGameData()->getHeros().size(), 2u);
}

TEST_F(HomeLayerTest, TheLayoutFollowsTheWindow) {
    openHome();
    const Size win = Director::instance().getWinSize();
    // The checks below take the images by their order under the root widget: level plate,
    // experience frame, silver coin, premium coin.
    const std::vector<ui::ImageView*> images = childrenOf<ui::ImageView>(widgets()->getRootWidget());
    ASSERT_EQ(images.size(), 4u);
    ui::ImageView* plate = images[0];
    EXPECT_EQ(plate->getTextureFile(), "level.png");
    EXPECT_EQ(plate->getPosition(), Vec2(win.width / 2, win.height / 2 + 240));
    auto* level = firstIn<ui::Text>(widgets());
    EXPECT_EQ(level->getPosition(), plate->getPosition() + Vec2(20, -10));
    EXPECT_EQ(level->getFontSize(), 48);
    ui::ImageView* frame = images[1];
    EXPECT_EQ(frame->getTextureFile(), "xp2.png");
    EXPECT_EQ(frame->getPosition(),
              Vec2(win.width / 2, plate->getPositionY() - plate->getSize().height / 2 - 10));
    auto* bar = firstIn<ProgressTimer>(m_page.get());
    EXPECT_EQ(bar->getSprite()->getTextureName(), "xp1.png");
    EXPECT_EQ(bar->getType(), ProgressTimer::Type::Bar);
    // The midpoint at the left edge and a change rate along x alone make the bar grow from left to
    // right at full height.
    EXPECT_EQ(bar->getMidpoint(), Vec2(0, 0.5f));
    EXPECT_EQ(bar->getBarChangeRate(), Vec2(1, 0));
    EXPECT_EQ(bar->getPosition(), frame->getPosition());
    Label* experience = childrenOf<Label>(widgets()).at(0);
    EXPECT_EQ(experience->getPosition(), frame->getPosition());
    EXPECT_EQ(experience->getColor(), kBlue);

    struct Place {
        int tag;
        const char* normal;
        bool left;
        float aboveCentre;
    };
    const Place buttons[] = {{HomeLayer::kEquipmentButtonTag, "zhuangbei1.png", true, 100},
                             {HomeLayer::kCardButtonTag, "yinxiong1.png", true, 0},
                             {HomeLayer::kAllowanceButtonTag, "login1.png", false, 100},
                             {HomeLayer::kRewardsButtonTag, "levelup1.png", false, 0}};
    for (const Place& p : buttons) {
        SCOPED_TRACE(p.tag);
        ui::Button* b = button(p.tag);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->displayedImage(), p.normal);
        // A button's position is its centre, so half its width from the window's side puts its
        // outer edge exactly on the border.
        const float half = b->getSize().width / 2;
        EXPECT_EQ(b->getPosition(), Vec2(p.left ? half : win.width - half, win.height / 2 + p.aboveCentre));
    }
    const float b = button(HomeLayer::kEquipmentButtonTag)->getSize().width;
    EXPECT_EQ(images[2]->getTextureFile(), "coin1.png");
    // Half a button's width from the left centres the coin over the left column of buttons; the
    // premium coin mirrors this on the right.
    EXPECT_EQ(images[2]->getPosition(), Vec2(b / 2, win.height / 2 + 240));
    EXPECT_EQ(images[3]->getTextureFile(), "money1.png");
    EXPECT_EQ(images[3]->getPosition(), Vec2(win.width - b / 2, win.height / 2 + 240));
    const std::vector<Label*> balances = childrenOf<Label>(m_page.get());
    ASSERT_EQ(balances.size(), 2u);
    EXPECT_EQ(balances[0]->getPosition(), images[2]->getPosition() - Vec2(0, 60));
    EXPECT_EQ(balances[1]->getPosition(), images[3]->getPosition() - Vec2(0, 60));

    const auto& music = AudioEngine::instance().history();
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back().kind, AudioEngine::Played::Kind::Music);
    EXPECT_EQ(music.back().file, "menubg.mp3");
    EXPECT_TRUE(music.back().loop) << "the home's music loops while the page shows";
}

// Experience that reaches the need is carried over for display while the stored level stays. Level
// 3 needs 399, so 450 shows as level 4 with 51, still measured against 399. Reaching the need
// exactly is enough: 330 of 330 shows level 2 with 0, while 329 stays at level 1.
TEST_F(HomeLayerTest, ExperienceBeyondTheNeedShowsAsTheNextLevelWithoutChangingTheProfile) {
    struct Case {
        int level, xp;
        const char *shownLevel, *shownExperience;
        float percentage;
    };
    const Case cases[] = {{3, 450, "4", "51/399", 51.0f / 399 * 100},
                          {1, 329, "1", "329/330", 329.0f / 330 * 100},
                          {1, 330, "2", "0/330", 0},
                          {2, 0, "2", "0/363", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownExperience);
        freshPlayer();
        // The fields are set directly so that nothing is saved on the way; the settings checks at
        // the end of the loop depend on that.
        GameData::shareGameData()->level = c.level;
        GameData::shareGameData()->xp = c.xp;
        openHome();
        EXPECT_EQ(shown()[0], c.shownLevel);
        EXPECT_EQ(shown()[1], c.shownExperience);
        EXPECT_FLOAT_EQ(barPercentage(), c.percentage);
        EXPECT_EQ(m_page->shownLevel(), std::stoi(c.shownLevel));
        EXPECT_EQ(GameData::shareGameData()->level, c.level);
        EXPECT_EQ(GameData::shareGameData()->xp, c.xp);
        // The fallback of -1 comes back when the key was never written, which shows that opening
        // the page saved neither value.
        EXPECT_EQ(SettingsStore::instance().getIntegerForKey("level", -1), -1);
        EXPECT_EQ(SettingsStore::instance().getIntegerForKey("xp", -1), -1);
    }
}

TEST_F(HomeLayerTest, LevelUpdateRefreshesLevelExperienceAndBalances) {
    openHome();
    GameData* data = GameData::shareGameData();
    // Both values replace the old ones: silver becomes 123 instead of 20123, and the starting
    // point of experience is not added to the 400, or 71 would be left.
    data->setData(123, 400); // 400 of 330 at level 1: level 2 with 70 left
    data->setCoin(77);
    EXPECT_EQ(shown()[3], "1000"); // nothing changes before the notification
    NotificationCenter::instance().postNotification("levelupdate");
    EXPECT_EQ(shown(), (std::vector<std::string>{"2", "70/363", "123", "77"}));
}

// A minute pays 20 silver, and five minutes pay one premium with the remainder dropped: 11 minutes
// give 220 and 2. Both reach their cap at 1000 minutes, so 999 pay 19980 and 199 while 1001 pay
// 20000 and 200. A first claim pays the full caps.
TEST_F(HomeLayerTest, TheAllowancePaysByWholeMinutesWithJointCaps) {
    struct Case {
        const char* what;
        // Empty for a player who has never claimed; otherwise the test makes a real claim at this
        // time first.
        std::optional<std::time_t> previousClaim;
        std::time_t now;
        Balances paid;
        bool keepsPreviousClaim = false; ///< the clock went back: the later claim time stays
    };
    const Case cases[] = {
        {"30 minutes", december(24, 12, 0), december(24, 12, 30), {600, 6}},
        {"seconds dropped", december(24, 12, 0, 50), december(24, 12, 11, 10), {220, 2}},
        {"999 minutes", december(24, 0, 0), december(24, 16, 39), {19980, 199}},
        {"1001 minutes", december(24, 0, 0), december(24, 16, 41), {20000, 200}},
        {"two days", december(22, 12, 0), december(24, 12, 0), {20000, 200}},
        {"across a year", december(31, 23, 50), december(32, 0, 20, 30), {600, 6}},
        {"clock set backwards", december(24, 12, 30), december(24, 12, 0), {0, 0}, true},
        {"4 minutes back", december(24, 12, 30), december(24, 12, 26), {0, 0}, true},
        {"at once", december(24, 12, 0, 1), december(24, 12, 0, 59), {0, 0}},
        {"first claim ever", std::nullopt, december(24, 12, 0), {20000, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        freshPlayer();
        openHome();
        if (c.previousClaim) claimAt(*c.previousClaim);
        // Taken after the earlier claim, which as a first claim has already paid the caps. The 30
        // minute case therefore starts from 40000 and 1200 and ends at 40600 and 1206.
        const Balances before = balances();
        EXPECT_EQ(claimAt(c.now), c.paid);
        // Read before shown(), which closes the notices.
        EXPECT_EQ(lastNotice(), notice(c.paid.silver, c.paid.premium));
        EXPECT_EQ(shown()[2], std::to_string(before.silver + c.paid.silver));
        EXPECT_EQ(shown()[3], std::to_string(before.premium + c.paid.premium));

        // Both balances and the claim time survive a restart.
        restart();
        EXPECT_EQ(balances(), (Balances{before.silver + c.paid.silver, before.premium + c.paid.premium}));
        // After a step back the stored time must remain the later one, or the minutes between the
        // two could be claimed again.
        const std::time_t claimed = c.keepsPreviousClaim ? *c.previousClaim : c.now;
        std::tm now{};
        localtime_r(&claimed, &now);
        const SettingsStore& keys = SettingsStore::instance();
        // The keys hold the raw tm fields, so 24 December 2026 is saved as year 126, month 11, day
        // 24, weekday 4 and day of the year 357.
        EXPECT_EQ(keys.getIntegerForKey("year"), now.tm_year);
        EXPECT_EQ(keys.getIntegerForKey("month"), now.tm_mon);
        EXPECT_EQ(keys.getIntegerForKey("day"), now.tm_mday);
        EXPECT_EQ(keys.getIntegerForKey("wday"), now.tm_wday);
        EXPECT_EQ(keys.getIntegerForKey("yday"), now.tm_yday);
        EXPECT_EQ(keys.getIntegerForKey("hour"), now.tm_hour);
        EXPECT_EQ(keys.getIntegerForKey("minute"), now.tm_min);
    }
}

TEST_F(HomeLayerTest, MovingTheClockAheadAndBackPaysNoMinuteTwice) {
    openHome();
    claimAt(december(24, 12, 0));
    // 17 hours are 1020 minutes, 20 more than the caps pay for.
    EXPECT_EQ(claimAt(december(25, 5, 0)), (Balances{20000, 200})); // 17 h ahead: the caps
    // Back to a minute after the real claim: nothing, and the later claim time stays.
    EXPECT_EQ(claimAt(december(24, 12, 1)), (Balances{0, 0}));
    // Ten hours after the first claim but still seven before the latest one, so nothing is due
    // yet.
    EXPECT_EQ(claimAt(december(24, 22, 0)), (Balances{0, 0}));
    EXPECT_EQ(claimAt(december(25, 5, 30)), (Balances{600, 6})); // counted from the later claim
}

TEST_F(HomeLayerTest, AClaimNoticeAndRefreshFollowTheTap) {
    openHome();
    // Forgets what opening the page posted, so the exact comparison below sees the tap's own
    // notification.
    NotificationCenter::instance().clearHistory();
    setClock(december(24, 12, 0));
    tapButton(HomeLayer::kAllowanceButtonTag);
    // The starting 20000 and 1000 plus the full caps of a first claim.
    EXPECT_EQ(balances(), (Balances{40000, 1200}));
    EXPECT_EQ(posted(), std::vector<std::string>{"levelupdate"});
    const std::vector<TipWindows*> notices = childrenOf<TipWindows>(m_page.get());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0]->getZOrder(), 10);

    // Once the notice is closed the gains float from above the coins, clear of the bar, the
    // balances and the ink patches under them, so they read from their first frame.
    notices[0]->removeFromParent();
    stepFrames(1);
    std::vector<Rect> crowded = {firstIn<ProgressTimer>(m_page.get())->worldBoundingBox()};
    // The floating gains are direct labels of the page as well, so their tag keeps them out of the
    // areas they must not touch.
    for (auto* balance : childrenOf<Label>(m_page.get()))
        if (balance->getTag() != kCountUpFloatTag) crowded.push_back(balance->worldBoundingBox());
    std::vector<Rect> coins;
    for (auto* image : nodesOf<ui::ImageView>(widgets()))
        if (image->getTextureFile() == "coin1.png" || image->getTextureFile() == "money1.png")
            coins.push_back(image->worldBoundingBox());
    ASSERT_EQ(coins.size(), 2u);
    // Counted because the loop would pass without checking anything if no gain floated; one is
    // expected for each balance.
    int floats = 0;
    for (auto* change : childrenOf<Label>(m_page.get())) {
        if (change->getTag() != kCountUpFloatTag) continue;
        ++floats;
        const Rect box = change->worldBoundingBox();
        for (const Rect& other : crowded)
            EXPECT_FALSE(box.intersectsRect(other)) << change->getString();
        const bool aboveACoin = std::any_of(coins.begin(), coins.end(), [&](const Rect& coin) {
            // Above means the gain's lower edge is higher than the coin's upper edge, with its
            // left edge within the coin's width.
            return box.minY() > coin.maxY() && box.minX() >= coin.minX() && box.minX() < coin.maxX();
        });
        EXPECT_TRUE(aboveACoin) << change->getString();
    }
    EXPECT_EQ(floats, 2);
}

TEST_F(HomeLayerTest, AClaimIsPaidOnceForTwoTapsInAFrameOrATapBeforeTheNoticeCloses) {
    openHome();
    setClock(december(24, 12, 0, 40));
    tapButton(HomeLayer::kAllowanceButtonTag);
    tapButton(HomeLayer::kAllowanceButtonTag); // same frame: the notice the first one opened holds it
    EXPECT_EQ(balances(), (Balances{40000, 1200}));
    step(1);
    ASSERT_EQ(childrenOf<TipWindows>(m_page.get()).size(), 1u);
    tapButton(HomeLayer::kAllowanceButtonTag); // the notice still shows and keeps the tap from the button
                                               // beneath it
    EXPECT_EQ(childrenOf<TipWindows>(m_page.get()).size(), 1u);
    // The direct call gets past the notice that stopped the tap. The clock has not moved, so zero
    // minutes are due, and the new notice says so.
    m_page->OnGetMoney(); // a claim that did reach the page before the notice closed
    EXPECT_EQ(balances(), (Balances{40000, 1200}));
    EXPECT_EQ(lastNotice(), notice(0, 0));
}

TEST_F(HomeLayerTest, BalancesNearTheTopOfTheRangeSaturateInsteadOfWrapping) {
    // Set before openHome(), with less room than the caps need: 5 silver and 100 premium still
    // fit.
    GameData::shareGameData()->setMoney(INT_MAX - 5);
    GameData::shareGameData()->setCoin(INT_MAX - 100);
    openHome();
    EXPECT_EQ(claimAt(december(24, 12, 0)), (Balances{5, 100}));
    EXPECT_EQ(balances(), (Balances{INT_MAX, INT_MAX}));
    // The notice names the full allowance even though the balances could take just part of it.
    EXPECT_EQ(lastNotice(), notice(20000, 200));
    EXPECT_EQ(shown()[2], std::to_string(INT_MAX));
}

TEST_F(HomeLayerTest, TheButtonsOpenTheListsAndTheRewardsAboveThePage) {
    openHome();
    // Direct calls instead of taps, so the three pages can be opened one after another without
    // closing any.
    m_page->menuCallback(button(HomeLayer::kEquipmentButtonTag));
    m_page->menuCallback(button(HomeLayer::kCardButtonTag));
    m_page->menuCallback(button(HomeLayer::kRewardsButtonTag));
    ASSERT_EQ(childrenOf<ZhuangBeiListLayer>(m_page.get()).size(), 1u);
    ASSERT_EQ(childrenOf<HeroListLayer>(m_page.get()).size(), 1u);
    ASSERT_EQ(childrenOf<JiangLiLayer>(m_page.get()).size(), 1u);
    EXPECT_EQ(childrenOf<ZhuangBeiListLayer>(m_page.get())[0]->getZOrder(), 10);
    EXPECT_EQ(childrenOf<HeroListLayer>(m_page.get())[0]->getZOrder(), 10);
    EXPECT_EQ(childrenOf<JiangLiLayer>(m_page.get())[0]->getZOrder(), 10);

    const size_t children = m_page->getChildrenCount();
    auto other = makeRef<Node>();
    // Tag 15 belongs to none of the page's buttons, so the callback must add nothing.
    other->setTag(15);
    m_page->menuCallback(other.get());
    EXPECT_EQ(m_page->getChildrenCount(), children);
}

TEST_F(HomeLayerTest, TheBackKeyWarnsInWhiteAndASecondPressEndsTheProgram) {
    openHome();
    Director::instance().getTouchDispatcher()->dispatchKeyBack();
    EXPECT_FALSE(Director::instance().isEnded());
    const std::vector<Label*> labels = childrenOf<Label>(m_page.get());
    ASSERT_FALSE(labels.empty());
    // The warning is the newest direct label, after the two balances that are there from the
    // start.
    const Label& warning = *labels.back();
    EXPECT_EQ(warning.getString(), "再按一次退出");
    EXPECT_EQ(warning.getColor(), kWhite);
    EXPECT_EQ(warning.getPosition(), Vec2(320, 480));
    // No frame runs between the two presses, so the second one arrives while the warning still
    // stands.
    Director::instance().getTouchDispatcher()->dispatchKeyBack();
    EXPECT_TRUE(Director::instance().isEnded());
}

TEST_F(HomeLayerTest, LeavingThePageStopsTheMusicAndTheRefresh) {
    openHome();
    // A second reference keeps the removed page alive, so its label can still be read.
    RefPtr<HomeLayer> page = m_page;
    m_page->removeFromParent();
    EXPECT_FALSE(AudioEngine::instance().isBackgroundMusicPlaying());
    const std::string before = childrenOf<Label>(page.get()).at(0)->getString();
    GameData::shareGameData()->setMoney(5);
    // A page that still listened after leaving the scene would take up the new silver of 5 here.
    NotificationCenter::instance().postNotification("levelupdate");
    EXPECT_EQ(childrenOf<Label>(page.get()).at(0)->getString(), before);
}

TEST_F(HomeLayerTest, TheNoticeShowsTwoBlueLinesAndItsOkClearsItAndPostsBattle) {
    auto tip = create<TipWindows>(notice(600, 6));
    m_scene->addChild(tip);
    const Size win = Director::instance().getWinSize();
    auto* background = childrenOf<Sprite>(tip.get()).at(0);
    EXPECT_EQ(background->getTextureName(), "loginbg.png");
    EXPECT_EQ(background->getPosition(), Vec2(win.width / 2, win.height / 2));
    EXPECT_EQ(background->getZOrder(), -1);
    Label* text = childrenOf<Label>(tip.get()).at(0);
    EXPECT_EQ(text->getString(), "银子:600\n元宝:6");
    EXPECT_EQ(text->getColor(), kBlue);
    EXPECT_EQ(text->getZOrder(), 0);
    EXPECT_EQ(text->getPosition(), Vec2(win.width / 2, win.height / 2 + 80));
    Menu* menu = childrenOf<Menu>(tip.get()).at(0);
    EXPECT_EQ(menu->getZOrder(), 1);
    // The button's box is copied before the tap, since the tap removes the menu it belongs to.
    const Rect ok = menu->getChildren().at(0)->worldBoundingBox();
    EXPECT_EQ(Vec2(ok.midX(), ok.midY()), Vec2(win.width / 2, win.height / 2 - 120));

    NotificationCenter::instance().clearHistory();
    tapAt({ok.midX(), ok.midY()});
    EXPECT_EQ(posted(), std::vector<std::string>{"battle"});
    EXPECT_EQ(tip->getChildrenCount(), 0u);
    // OK empties the notice but leaves the node itself on its parent.
    EXPECT_EQ(tip->getParent(), m_scene.get());
}

// Runs the notice inside the whole game scene, where its "battle" post could reach other
// listeners: the home page, the bottom menu and the balances must come through unchanged.
TEST_F(HomeLayerTest, TheNoticeOkOnTheHomePageLeavesPageMenuAndBalancesAlone) {
    auto scene = create<SceneGame>(0);
    Director::instance().replaceScene(scene);
    stepFrames(1);
    auto* home = dynamic_cast<HomeLayer*>(scene->getChildByTag(kHomePageTag));
    ASSERT_NE(home, nullptr);
    setClock(december(24, 12, 0));
    home->OnGetMoney();
    const Balances paid = balances();
    TipWindows* tip = childrenOf<TipWindows>(home).at(0);
    // Kept as a value, so the second tap can aim at the same spot after the button has gone.
    const Rect ok = childrenOf<Menu>(tip).at(0)->getChildren().at(0)->worldBoundingBox();
    tapAt({ok.midX(), ok.midY()});
    tapAt({ok.midX(), ok.midY()}); // the button is gone: nothing more
    stepFrames(1);
    EXPECT_EQ(scene->getChildByTag(kHomePageTag), home);
    EXPECT_TRUE(scene->getChildByTag(kBottomMenuTag)->isVisible());
    EXPECT_EQ(balances(), paid);
    EXPECT_EQ(tip->getChildrenCount(), 0u);
    const std::vector<std::string> names = posted();
    // The history is not cleared here, so the test counts this one name. A single entry shows that
    // the second tap posted nothing.
    EXPECT_EQ(std::count(names.begin(), names.end(), "battle"), 1);
}

} // namespace

namespace {

TEST_F(HomeLayerTest, RedDotsMarkTheAllowanceAtItsCapAndAWaitingGiftOnThePageAndTheBottomMenu) {
    auto dotShown = [](Node* button) {
        // A badge that is missing and one that is hidden both count as no dot.
        Node* dot = button->getChildByTag(kBadgeTag);
        return dot && dot->isVisible();
    };
    setClock(december(24, 12, 0));
    SettingsStore::instance().setBoolForKey("support", true); // the extra gift, open at any level, is paid
    auto game = create<SceneGame>(0);
    Director::instance().runWithScene(game);
    stepFrames(1);
    // Points the fixture at the scene's own page, so that button() and widgets() work on it;
    // openHome() is not used here.
    m_page = static_cast<HomeLayer*>(game->getChildByTag(kHomePageTag));
    Node* homeEntry = game->getChildByTag(kBottomMenuTag)->getChildByTag(0);
    ui::Button* allowance = button(HomeLayer::kAllowanceButtonTag);
    ui::Button* gifts = button(HomeLayer::kRewardsButtonTag);

    struct Step {
        const char* what;
        // The steps build on each other: every action changes the state the step before it left,
        // so their order matters.
        std::function<void()> act;
        bool allowanceDot, giftDot;
    };
    const Step steps[] = {
        {"a first start: the allowance was never claimed", [] {}, true, false},
        {"just claimed", [this] { m_page->OnGetMoney(); }, false, false},
        {"999 minutes later", [] { setClock(december(24, 12, 0) + 999 * 60); }, false, false},
        {"1000 minutes later: the caps", [] { setClock(december(24, 12, 0) + 1000 * 60); }, true, false},
        {"level 10 opens a gift", [] { GameData::shareGameData()->level = 10; }, true, true},
        {"the gift paid", [] { claimLevelReward(0); }, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        // 60 frames make a second, and one more takes the count past it. The test's clock stands
        // still meanwhile, so no allowance builds up.
        stepFrames(61); // the badges look again every second
        EXPECT_EQ(dotShown(allowance), s.allowanceDot);
        EXPECT_EQ(dotShown(gifts), s.giftDot);
        // The bottom menu has one dot for the whole home page, lit when either of the two buttons
        // has one.
        EXPECT_EQ(dotShown(homeEntry), s.allowanceDot || s.giftDot);
    }
    // The buttons stand at the window's right edge; their dots stay whole on screen.
    for (ui::Button* b : {allowance, gifts})
        EXPECT_LE(b->getChildByTag(kBadgeTag)->worldBoundingBox().maxX(),
                  Director::instance().getWinSize().width);
}

// A button's page ground decodes from the press on, held only while the touch is down: the
// page that the release opens takes that texture (nothing decodes twice), and from the next
// frame the home page holds it no more, whether the touch opened the page or went elsewhere.
TEST_F(HomeLayerTest, APressedButtonsPageGroundIsAskedForAtThePressAndLetGoAfterTheRelease) {
    openHome();
    TextureCache& cache = TextureCache::instance();
    // With no room for unheld textures, holds() tells whether someone still keeps the picture.
    cache.setByteLimit(0); // from here the cache keeps only what someone holds
    TouchDispatcher* touches = Director::instance().getTouchDispatcher();
    const Rect box = button(HomeLayer::kEquipmentButtonTag)->worldBoundingBox();
    const Vec2 at(box.midX(), box.midY());

    touches->touchBegan(at);
    ASSERT_TRUE(cache.holds("tubg.png")) << "asked for at the press";
    // A bare pointer for comparing addresses; it does not keep the texture alive, so the test does
    // not spoil what it measures.
    const Texture* pressed = cache.addImage("tubg.png").get();
    // The texture has to last through the frames of a longer press, not just the one in which it
    // was asked for.
    stepFrames(3);
    touches->touchEnded(at);
    ASSERT_EQ(childrenOf<ZhuangBeiListLayer>(m_page.get()).size(), 1u);
    EXPECT_EQ(cache.addImage("tubg.png").get(), pressed) << "the list's ground is the pressed one";
    stepFrames(1);
    // The list uses the texture too, so it has to go before the check can show whether the home
    // page still holds it.
    childrenOf<ZhuangBeiListLayer>(m_page.get()).at(0)->removeFromParent(true);
    cache.setByteLimit(0); // trims what nobody holds
    EXPECT_FALSE(cache.holds("tubg.png")) << "the home page let it go";

    touches->touchBegan(at);
    EXPECT_TRUE(cache.holds("tubg.png"));
    // Covers the release that opens no page: nobody takes the texture over, yet the home page must
    // still drop it by the next frame.
    touches->touchEnded(Vec2(1, 1)); // released away from the button: nothing opens
    stepFrames(1);
    cache.setByteLimit(0);
    EXPECT_FALSE(cache.holds("tubg.png"));
    // The cache is shared by the whole process, so the usual limit is put back for the tests that
    // follow.
    cache.setByteLimit(TextureCache::kDefaultByteLimit);
}

} // namespace
