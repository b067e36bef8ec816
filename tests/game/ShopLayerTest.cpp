/*
 * Drives the shop page and its recruit pop-up with touches sent through the dispatcher, then
 * checks the outcome in three places: the nodes on the page, the live profile in GameData, and the
 * saves as read after a restart. A typical case sets the balances, opens the page, finds a button
 * by image and tag, taps it, and reads the page before it calls stored(), since that call restarts
 * the game state. Draws that must give a known card seed the random numbers right before the tap.
 * Pages are held by RefPtr, so they can still be read once they have left the scene.
 */
#include "shop/shopLayer.h"
#include "shop/GetHeroLayer.h"
#include "shop/StoreLayer.h"
#include "ui/FadingNotice.h"

#include "core/SaveFiles.h"

#include "scenes/PageTags.h"
#include "scenes/SceneGame.h"
#include "tests/game/NodeQueries.h"
#include "tests/game/ShopFixture.h"

#include "engine/base/Random.h"
#include "engine/scene/CountUp.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <limits>

using namespace engine;

namespace {

// The exchange cases are built around this limit, because silver is an int and one more than this
// would overflow.
constexpr int kMax = std::numeric_limits<int>::max();
// The first 32-bit number of seed 1 is 1791095845: type 13 from the first offer, 49 from the second.
constexpr int kFirstHeavenlyDraw = 13;
// The two types agree with each other: 1791095845 leaves a remainder of 13 both over 36 and over
// 72, and 49 is 36 + 13, the thirteenth place counted from zero after the first 36 types.
constexpr int kFirstEarthlyDraw = 49;

class ShopTest : public ShopFixture {
protected:
    // The caller's RefPtr keeps the page alive after it is removed, which the tests on closing and
    // on leaving the shop rely on when they read its parent or its balance.
    RefPtr<shopLayer> openShop() {
        auto page = create<shopLayer>();
        m_scene->addChild(page, 1);
        return page;
    }

    /// The text of the balance label, at (W/2 - 30, H/2 + 250).
    /// The balance the page shows once its count has run (half a second).
    std::string balanceShown(Node* page) {
        // Without these frames the label could still show the old number or one on the way to the
        // new one. Callers that want to see the state in the very frame of a tap must look before
        // calling this.
        stepFrames(30);
        // The label is recognised by its exact place among the page's direct children, 640/2 - 30
        // = 290 and 960/2 + 250 = 730, so moving it means changing this position too.
        for (const auto& child : page->getChildren())
            if (child->getPosition() == Vec2(290, 730) && child->displayedText())
                return *child->displayedText();
        // No expected balance equals this text, so a missing label fails the comparison with a
        // readable message instead of a crash.
        return "no balance label";
    }

    // Uses the setters rather than the public fields, because the values must also reach the save:
    // a refused exchange is checked by reading the same balances back after a restart.
    static void setBalances(int coin, int money) {
        GameData::shareGameData()->setCoin(coin);
        GameData::shareGameData()->setMoney(money);
    }

    /// What a new process reads of the balances and the roster.
    struct Stored {
        int coin, money;
        std::vector<HeroType> heros;
    };
    // The profile is fetched only after the restart, so the values come from the saves and not
    // from memory. The restart lasts: whatever the test does next works on the reloaded profile.
    Stored stored() {
        restart();
        GameData* data = GameData::shareGameData();
        return {data->coin, data->money, data->getHeros()};
    }
};

TEST_F(ShopTest, TheOffersStackUpwardFromTheFirstAboveTheExchangeRow) {
    auto page = openShop();
    // The defaulted comparison lets whole vectors be compared, so a missing, extra or reordered
    // entry fails as well as a wrong text or position.
    struct Shown {
        std::string text;
        Vec2 at;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> labels;
    // Only red labels take part, so text in another colour can be added to the page without
    // touching the wanted list.
    for (auto* label : nodesOf<Label>(page.get()))
        if (label->getColor() == kRed) labels.push_back({label->getString(), label->getPosition()});
    // Rows are 190 apart: the exchange at y 195, the first offer at 385 and the second at 575.
    const std::vector<Shown> wantLabels = {{"36天罡星", {150, 385}}, {"1000", {370, 385}},
                                           {"72地煞星", {150, 575}}, {"300", {370, 575}},
                                           {"2", {370, 195}},        {"20000", {160, 195}}};
    EXPECT_EQ(labels, wantLabels);

    std::vector<Shown> menus;
    // Each button sits in a menu of its own, so the position compared is the menu's, while the
    // image and the tag come from the button inside it.
    for (auto* menu : nodesOf<Menu>(page.get())) {
        EXPECT_EQ(menu->getZOrder(), 2);
        auto* button = dynamic_cast<MenuItemImage*>(menu->getChildren().at(0).get());
        menus.push_back({button->getNormalImage()->getTextureName() + " " + std::to_string(button->getTag()),
                         menu->getPosition()});
    }
    // Tag 0 belongs to both the store button and the first offer, which is why item() has to match
    // the image together with the tag.
    const std::vector<Shown> wantMenus = {{"chongzhi1.png 0", {490, 730}},
                                          {"zhaomu1.png 0", {490, 385}},
                                          {"zhaomu1.png 1", {490, 575}},
                                          {"coin1.png 3", {490, 195}},
                                          {"close1.png -1", {580, 780}}};
    EXPECT_EQ(menus, wantMenus);
}

TEST_F(ShopTest, ADrawTakesThePriceAndAddsALevelOneCardOutsideTheTeamWithTheNextIndex) {
    struct Case {
        int tag, coin, type, coinAfter;
    };
    // The first two cases hold exactly the price and must end at 0, so a balance equal to the
    // price is enough. The third leaves change: 1000 - 300 = 700.
    const Case cases[] = {{0, 1000, kFirstHeavenlyDraw, 0},
                          {1, 300, kFirstEarthlyDraw, 0},
                          {1, 1000, kFirstEarthlyDraw, 700},
                          {7, 300, kFirstEarthlyDraw, 0}}; // any tag but 0 is the second offer
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameData::shareGameData()->setCoin(c.coin);
        auto page = openShop();
        // Counted anew in each case, because the cards drawn by earlier cases stay in the roster:
        // it starts at 2 and grows by one per case.
        const size_t before = GameData::shareGameData()->getHeros().size();
        // Seeded after the page is open and directly before the tap, so that nothing else can use
        // up the first number and shift the draw.
        seedRandom(1);
        // The button is looked up under the tag it was built with and only then given the case's
        // tag. For tag 7 the second offer's button is found as 1 and retagged.
        RefPtr<MenuItemImage> sender = item(page.get(), "zhaomu1.png", c.tag == 0 ? 0 : 1);
        sender->setTag(c.tag);
        tap(sender.get());

        // The balance waits under the recruit pop-up and counts once it is closed.
        EXPECT_EQ(balanceShown(page.get()), std::to_string(c.coin));
        auto* popUp = childOf<GetHeroLayer>(page.get());
        ASSERT_NE(popUp, nullptr);
        EXPECT_EQ(popUp->getZOrder(), 10);
        // The raw pointer does not keep the pop-up alive. This reference does, so its texts can
        // still be compared after it has been removed from the page.
        RefPtr<Node> keptPopUp = popUp;
        popUp->removeFromParent();
        EXPECT_EQ(balanceShown(page.get()), std::to_string(c.coinAfter));
        EXPECT_TRUE(notices(page.get()).empty());
        // Comes after the checks on the page, since it restarts the game state beneath it.
        const Stored after = stored();
        EXPECT_EQ(after.coin, c.coinAfter);
        ASSERT_EQ(after.heros.size(), before + 1);
        const HeroType& card = after.heros.back();
        EXPECT_EQ(card.type, c.type);
        EXPECT_EQ(card.name, Config::sharedConfig()->findHero(c.type)->name);
        // The index is checked in the roster file itself. With two cards before the draw, the new
        // entry is at place 2 and must carry index 2.
        const std::optional<engine::JsonValue> roster = engine::JsonValue::parse(readSave(kRosterFile));
        ASSERT_TRUE(roster);
        EXPECT_EQ((*roster)[before]["index"].asInt(), int(before)); // numbered after the others
        EXPECT_EQ(card.level, 1);
        EXPECT_EQ(card.pos, 0);
        EXPECT_EQ(card.exlevel, 0);
        EXPECT_EQ(card.xp, 0);
        EXPECT_EQ(childTexts(keptPopUp.get()), std::vector<std::string>{card.name});
        page->removeFromParent();
    }
}

TEST_F(ShopTest, TheStartingBalanceBuysOneHeavenlyDrawAndTheSecondIsRefused) {
    auto page = openShop();
    EXPECT_EQ(balanceShown(page.get()), "1000");
    tap(item(page.get(), "zhaomu1.png", 0));
    EXPECT_EQ(GameData::shareGameData()->coin, 0);
    // The pop-up has to be closed first, or it would hold the second tap and no refusal would be
    // seen.
    tap(item(childOf<GetHeroLayer>(page.get()), "close1.png", -1));
    // The list of sounds keeps growing, so only those added after this point are compared. The
    // refused tap must add exactly one, with no draw or click sound beside it.
    const size_t soundsBefore = soundEffects().size();
    tap(item(page.get(), "zhaomu1.png", 0));
    EXPECT_EQ(notices(page.get()), std::vector<std::string>{"元宝不够"});
    const std::vector<std::string> sounds = soundEffects();
    EXPECT_EQ(std::vector<std::string>(sounds.begin() + long(soundsBefore), sounds.end()),
              std::vector<std::string>{"refuse.mp3"})
        << "the refusal has its own sound";
    EXPECT_TRUE(nodesOf<GetHeroLayer>(page.get()).empty());
    // The two starting cards and the one that was paid for; the refused draw added none.
    EXPECT_EQ(stored().heros.size(), 3u);
}

TEST_F(ShopTest, WhileTheRecruitPopUpShowsTheButtonsUnderItTakeNoTaps) {
    // After the first draw 700 coins and 20000 silver remain, enough for another second offer or
    // an exchange. A tap that slipped through the pop-up would therefore change a balance.
    setBalances(1000, 20000);
    auto page = openShop();
    tap(item(page.get(), "zhaomu1.png", 1));
    ASSERT_EQ(GameData::shareGameData()->coin, 700);
    auto* popUp = childOf<GetHeroLayer>(page.get());
    ASSERT_NE(popUp, nullptr);

    // The hidden recruit, exchange and store buttons, and a tap on nothing.
    for (auto [image, tag] :
         {std::pair{"zhaomu1.png", 1}, {"zhaomu1.png", 0}, {"coin1.png", 3}, {"chongzhi1.png", 0}})
        tap(item(page.get(), image, tag));
    tapAt({20, 20});
    EXPECT_EQ(GameData::shareGameData()->coin, 700);
    EXPECT_EQ(GameData::shareGameData()->money, 20000);
    EXPECT_EQ(nodesOf<GetHeroLayer>(page.get()).size(), 1u);
    EXPECT_TRUE(nodesOf<StoreLayer>(m_scene.get()).empty());
    EXPECT_EQ(stored().heros.size(), 3u);

    // The same button works again once the pop-up is gone, 700 - 300 = 400, so it was the pop-up
    // that held the earlier taps.
    tap(item(popUp, "close1.png", -1));
    tap(item(page.get(), "zhaomu1.png", 1));
    EXPECT_EQ(GameData::shareGameData()->coin, 400);
}

TEST_F(ShopTest, TheRefusalShowsAboveTheButtonsAndTheRecruitPopUp) {
    setBalances(0, 20000);
    auto page = openShop();
    // Added by hand at 10, the depth a real draw uses, because a tap cannot bring about a refusal
    // while the pop-up is holding the touches.
    page->addChild(create<GetHeroLayer>(*Config::sharedConfig()->findHero(kFirstHeavenlyDraw)), 10);
    showFadingNotice(page.get(), "元宝不够");
    int pageTop = 0, noticeBottom = 1000;
    for (const auto& child : page->getChildren()) {
        // Picks which bound this child moves: a notice can lower noticeBottom, and anything else
        // can raise pageTop. The lowest notice node must then lie above the highest other child.
        int& bound = child->getName() == "fadingnotice" ? noticeBottom : pageTop;
        bound = child->getName() == "fadingnotice" ? std::min(bound, child->getZOrder())
                                                   : std::max(bound, child->getZOrder());
    }
    EXPECT_EQ(pageTop, 10); // the pop-up, over the menus at 2
    EXPECT_GT(noticeBottom, pageTop);
}

TEST_F(ShopTest, ADrawOfAnOwnedTypeAddsASecondCardOfItsOwn) {
    auto page = openShop();
    for (int i = 0; i < 2; ++i) {
        GameData::shareGameData()->setCoin(1000);
        // Seeding again in each round makes both draws give type 13. The coins are topped up as
        // well, since each draw spends all 1000.
        seedRandom(1);
        tap(item(page.get(), "zhaomu1.png", 0));
        tap(item(childOf<GetHeroLayer>(page.get()), "close1.png", -1));
    }
    const std::vector<HeroType> heros = stored().heros;
    // Two starting cards and two drawn ones. The second card of the same type must be an entry of
    // its own and must not merge with the first.
    ASSERT_EQ(heros.size(), 4u);
    EXPECT_EQ(heros[2].type, kFirstHeavenlyDraw);
    EXPECT_EQ(heros[3].type, kFirstHeavenlyDraw);
    const std::optional<engine::JsonValue> roster = engine::JsonValue::parse(readSave(kRosterFile));
    ASSERT_TRUE(roster);
    EXPECT_EQ((*roster)[2]["index"].asInt(), 2);
    EXPECT_EQ((*roster)[3]["index"].asInt(), 3);
}

// The draw must fail as a whole: no pop-up, no card and no charge, whether the balance is read
// from the page or from the saves. The player only gets the notice.
TEST_F(ShopTest, ATypeTheCatalogueLacksCostsNothingAndSaysSo) {
    useCatalogue("core"); // no type 13
    ASSERT_EQ(Config::sharedConfig()->findHero(kFirstHeavenlyDraw), nullptr);
    auto page = openShop();
    tap(item(page.get(), "zhaomu1.png", 0));
    EXPECT_EQ(notices(page.get()), std::vector<std::string>{"招募失败，未扣元宝"});
    EXPECT_EQ(childOf<GetHeroLayer>(page.get()), nullptr);
    EXPECT_EQ(balanceShown(page.get()), "1000");
    const Stored after = stored();
    EXPECT_EQ(after.coin, 1000);
    EXPECT_EQ(after.heros.size(), 2u);
}

TEST_F(ShopTest, TheExchangeTakesTwoForTwentyThousandSilverAndNeverCarriesSilverPastTheMaximum) {
    struct Case {
        int coin, money, coinAfter, moneyAfter;
        const char* notice;
    };
    // An exchange is made in full or not at all. From kMax - 20000 the silver lands exactly on
    // kMax and is allowed; from kMax - 19999 it would pass it by one, so the silver stays as it is
    // and the two coins are kept. In the last case both the coins and the room for silver are
    // lacking, and the absence of a notice shows which check comes first.
    const Case cases[] = {
        {1, 20000, 1, 20000, nullptr}, // refused without a word
        {2, 20000, 0, 40000, nullptr},
        {3, kMax - 20000, 1, kMax, nullptr},
        {3, kMax - 19999, 3, kMax - 19999, "银子已满"},
        {3, kMax, 3, kMax, "银子已满"},
        {1, kMax, 1, kMax, nullptr}, // the balance is looked at first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.coin) + " " + std::to_string(c.money));
        setBalances(c.coin, c.money);
        auto page = openShop();
        tap(item(page.get(), "coin1.png", 3));
        EXPECT_EQ(balanceShown(page.get()), std::to_string(c.coinAfter));
        // A null notice in the table stands for an empty list, so an unexpected message fails the
        // case too.
        EXPECT_EQ(notices(page.get()),
                  c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
        const Stored after = stored();
        EXPECT_EQ(after.coin, c.coinAfter);
        EXPECT_EQ(after.money, c.moneyAfter);
        page->removeFromParent();
    }
}

TEST_F(ShopTest, TwoTapsInOneFrameBuyOnlyWhatTheBalancePaysFor) {
    struct Case {
        const char* image;
        int tag, coin, cardsAdded, coinAfter, moneyAfter;
    };
    // With 2000 coins a second recruit could be paid for, yet only one is made. The exchange has
    // no pop-up, so both taps count: 4 coins pay for two, giving 20000 + 40000 silver, while 3
    // coins pay for one and the second is refused silently at 1.
    const Case cases[] = {
        // A recruit's pop-up holds the second tap off the button beneath it.
        {"zhaomu1.png", 0, 1300, 1, 300, 20000}, {"zhaomu1.png", 0, 2000, 1, 1000, 20000},
        {"zhaomu1.png", 1, 500, 1, 200, 20000},  {"coin1.png", 3, 3, 0, 1, 40000},
        {"coin1.png", 3, 4, 0, 0, 60000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.image) + " " + std::to_string(c.coin));
        setBalances(c.coin, 20000);
        const size_t before = GameData::shareGameData()->getHeros().size();
        auto page = openShop();
        MenuItemImage* button = item(page.get(), c.image, c.tag);
        tap(button);
        tap(button); // the same frame: no frame has run in between
        const Stored after = stored();
        EXPECT_EQ(after.heros.size(), before + c.cardsAdded);
        EXPECT_EQ(after.coin, c.coinAfter);
        EXPECT_EQ(after.money, c.moneyAfter);
        EXPECT_TRUE(notices(page.get()).empty());
        page->removeFromParent();
    }
}

TEST_F(ShopTest, TheRecruitPopUpRevealsTheCardInItsFrameUnderItsNameWithItsStarsAndASound) {
    struct Case {
        int type;
        size_t stars;
    };
    for (const Case& c : {Case{kFirstHeavenlyDraw, 5}, Case{kFirstEarthlyDraw, 4}}) {
        const HeroType card = *Config::sharedConfig()->findHero(c.type);
        // Taken before the pop-up is created, so the reveal sound is counted whether it plays on
        // creation or on entering the scene.
        const size_t soundsBefore = soundEffects().size();
        auto popUp = create<GetHeroLayer>(card);
        m_scene->addChild(popUp);
        EXPECT_EQ(soundEffects().size(), soundsBefore + 1);
        EXPECT_EQ(soundEffects().back(), "reveal.mp3");
        // Looks only at the pop-up's direct children, which leaves out the pictures inside its
        // buttons. It searches anew on each call, so it can be used before and after the
        // animation.
        auto sprites = [&popUp](const std::string& file) {
            std::vector<Sprite*> found;
            for (auto* sprite : nodesOf<Sprite>(popUp.get()))
                if (sprite->getParent() == popUp.get() && sprite->getTextureName() == file)
                    found.push_back(sprite);
            return found;
        };
        // Must be read before any frame runs, since the turn widens the card from 0 to its full
        // scale.
        EXPECT_EQ(sprites(card.picture).at(0)->getScaleX(), 0) << "the card starts turned away";
        EXPECT_EQ(sprites("star.png").size(), c.stars);
        stepFrames(60); // the turn and the stars take under a second
        std::vector<std::pair<std::string, int>> pictures;
        for (auto* sprite : nodesOf<Sprite>(popUp.get()))
            if (sprite->getParent() == popUp.get() && sprite->getTextureName() != "star.png") {
                EXPECT_EQ(sprite->getPosition(), Vec2(320, 480));
                EXPECT_EQ(sprite->getScaleX(), 1) << "face up";
                pictures.emplace_back(sprite->getTextureName(), sprite->getZOrder());
            }
        // The depths put the frame at 10 over the card at 0, and the backdrop at -1 behind both.
        const std::vector<std::pair<std::string, int>> want = {
            {"herolistbg.png", -1}, {card.picture, 0}, {"cardbg1.png", 10}};
        EXPECT_EQ(pictures, want);
        const float cardBottom = sprites("cardbg1.png").at(0)->boundingBox().minY();
        for (Sprite* star : sprites("star.png")) {
            EXPECT_GT(star->getScale(), 1) << "popped in";
            EXPECT_LT(star->boundingBox().maxY(), cardBottom) << "under the card";
        }
        auto* name = childOf<Label>(popUp.get());
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), card.name);
        EXPECT_EQ(name->getColor(), kBlue);
        EXPECT_EQ(name->getFontSize(), 48);
        EXPECT_EQ(name->getPosition(), Vec2(320, 760));

        tap(item(popUp.get(), "close1.png", -1));
        EXPECT_EQ(popUp->getParent(), nullptr);
    }
}

TEST_F(ShopTest, BuyReloadsTheBalanceOnEveryPageThatShowsIt) {
    auto game = create<SceneGame>(0);
    // The frame after the replacement lets the new scene take over, and m_scene is then pointed at
    // it so that the fixture's helpers work on the scene that is running.
    Director::instance().replaceScene(game);
    stepFrames(1);
    m_scene = game;
    auto* storeEntry = dynamic_cast<MenuItem*>(game->getChildByTag(kBottomMenuTag)->getChildByTag(5));
    ASSERT_NE(storeEntry, nullptr);
    storeEntry->activate();
    // Held by reference because the page is read again at the end, after the main scene has
    // dropped it.
    RefPtr<shopLayer> page = childOf<shopLayer>(game.get());
    ASSERT_NE(page, nullptr);

    auto& settings = SettingsStore::instance();
    auto& notifications = NotificationCenter::instance();
    // Written straight to the settings, past the profile, so the profile can only learn of the
    // 5000 by reloading when "buy" is posted.
    settings.setIntegerForKey("coin", 5000);
    notifications.postNotification("buy");
    EXPECT_EQ(GameData::shareGameData()->coin, 5000);
    EXPECT_EQ(balanceShown(page.get()), "5000");

    tap(item(page.get(), "chongzhi1.png", 0)); // the store button beside the balance
    // The store is a child of the main scene and not of the shop page, so it is searched for
    // there.
    auto* store = childOf<StoreLayer>(game.get());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getZOrder(), 10);
    settings.setIntegerForKey("coin", 7000);
    notifications.postNotification("buy");
    EXPECT_EQ(GameData::shareGameData()->coin, 7000);
    EXPECT_EQ(balanceShown(page.get()), "7000");

    // The shop left the scene: it no longer listens, the main scene still does.
    dynamic_cast<MenuItem*>(game->getChildByTag(kBottomMenuTag)->getChildByTag(0))->activate();
    EXPECT_EQ(page->getParent(), nullptr);
    settings.setIntegerForKey("coin", 9000);
    notifications.postNotification("buy");
    EXPECT_EQ(GameData::shareGameData()->coin, 9000);
    // The profile has moved on to 9000 while the removed page still shows 7000, which proves that
    // it ignored the last post.
    EXPECT_EQ(balanceShown(page.get()), "7000");
}

TEST_F(ShopTest, TheBalancesChangeFloatsClearOfItsFrame) {
    setBalances(1000, 0);
    auto page = openShop();
    tap(item(page.get(), "coin1.png", 3));
    Label* change = nullptr;
    Rect frame;
    // Searched in the frame of the tap, while the floating text is still there. World boxes are
    // compared so that the label and the frame share one coordinate system.
    for (const auto& child : page->getChildren()) {
        if (child->getTag() == kCountUpFloatTag) change = dynamic_cast<Label*>(child.get());
        if (child->displayedImage() == "coinsbg.png") frame = child->worldBoundingBox();
    }
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->getString(), "-2");
    EXPECT_FALSE(change->worldBoundingBox().intersectsRect(frame));
}

TEST_F(ShopTest, TheCloseButtonRemovesThePage) {
    auto page = openShop();
    tap(item(page.get(), "close1.png", -1));
    EXPECT_EQ(page->getParent(), nullptr);
}

} // namespace
