/*
 * Covers the store page and the delivery of a finished purchase, which are two separate steps.
 * Tapping a pack only hands a request to the host's purchase flow; the balance changes later, when
 * deliverPurchase credits the pack, saves it and posts "buy" for the open pages to reload. The
 * flow is installed in the shared Platform, so the fixture takes it out again after each test.
 */
#include "shop/StoreLayer.h"
#include "app/PurchaseDelivery.h"
#include "shop/shopLayer.h"

#include "tests/game/NodeQueries.h"
#include "tests/game/ShopFixture.h"
#include "tests/support/FaultInjector.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

/// A host's purchase flow that notes what it was asked and answers as told.
class RecordingFlow : public PurchaseFlow {
public:
    // Platform takes ownership of the flow, so the requests are noted in a vector that belongs to
    // the test. That vector must outlive every purchase started through the flow.
    RecordingFlow(std::vector<PurchaseRequest>* asked, bool sells) : m_asked(asked), m_sells(sells) {}
    // The answer decides what the player sees: true leaves the page quiet, false brings up the
    // notice about buying on the phone.
    bool startPurchase(const PurchaseRequest& request) override {
        m_asked->push_back(request);
        return m_sells;
    }

private:
    std::vector<PurchaseRequest>* m_asked;
    bool m_sells;
};

class StoreTest : public ShopFixture {
protected:
    void TearDown() override {
        // Platform outlives the test, and a flow left behind would point at a vector that is gone
        // and answer for the next test.
        Platform::instance().setPurchaseFlow(nullptr);
        ShopFixture::TearDown();
    }

    RefPtr<StoreLayer> openStore() {
        auto store = create<StoreLayer>();
        m_scene->addChild(store, 10);
        return store;
    }

    // Selects by the picture the packs share, which leaves out the close button. The order found
    // is the packs' own, so the index is the pack number.
    static std::vector<MenuItemImage*> packButtons(Node* store) {
        std::vector<MenuItemImage*> found;
        for (auto* item : nodesOf<MenuItemImage>(store))
            if (item->getNormalImage()->getTextureName() == "chongzhi1.png") found.push_back(item);
        return found;
    }
};

TEST_F(StoreTest, SixPacksListTheirAmountsAndPricesFromTheTop) {
    auto store = openStore();
    std::vector<std::string> texts;
    for (auto* label : nodesOf<Label>(store.get())) {
        // Texts nested in other nodes, such as a notice, are left out; each pack adds its amount
        // and then its price.
        if (label->getParent() != store.get()) continue;
        texts.push_back(label->getString());
        EXPECT_EQ(label->getColor(), kRed);
        EXPECT_EQ(label->getFontSize(), 32);
    }
    const std::vector<std::string> want = {"1000",  "6元",  "2500",  "12元",  "7000",  "30元",
                                           "15000", "60元", "30000", "120元", "80000", "300元"};
    EXPECT_EQ(texts, want);

    const std::vector<MenuItemImage*> packs = packButtons(store.get());
    ASSERT_EQ(packs.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(packs[i]->getTag(), i);
        // The buttons are placed inside menus, so their centres are compared in world coordinates:
        // y is 710 for the first pack and falls by 100 to 210 for the last.
        const Size size = packs[i]->getContentSize();
        EXPECT_EQ(packs[i]->convertToWorldSpace({size.width / 2, size.height / 2}),
                  Vec2(520, 480 + 230 - 100 * i));
        EXPECT_EQ(packs[i]->getParent()->getZOrder(), 2);
    }
}

TEST_F(StoreTest, APackTapAsksTheHostForThatPackAndChangesNoBalance) {
    std::vector<PurchaseRequest> asked;
    Platform::instance().setPurchaseFlow(std::make_unique<RecordingFlow>(&asked, true));
    auto store = openStore();
    for (MenuItemImage* pack : packButtons(store.get()))
        tap(pack);
    const std::pair<int, int> want[] = {{1000, 6},   {2500, 12},   {7000, 30},
                                        {15000, 60}, {30000, 120}, {80000, 300}};
    ASSERT_EQ(asked.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(asked[i].product, i);
        EXPECT_EQ(asked[i].amount, want[i].first);
        EXPECT_EQ(asked[i].price, want[i].second);
    }
    EXPECT_TRUE(notices(store.get()).empty());
    EXPECT_EQ(GameData::shareGameData()->coin, 1000);
    // The fallback of -1 can only come back if no coin value was stored, so the taps wrote nothing
    // to the settings either.
    EXPECT_EQ(SettingsStore::instance().getIntegerForKey("coin", -1), -1);
}

TEST_F(StoreTest, AHostThatSellsNothingLeavesTheNoticeThatPurchasesAreMadeOnThePhone) {
    std::vector<PurchaseRequest> asked;
    // Covers both ways a host can sell nothing: no flow at all, and a flow that answers false.
    // Only the second round reaches a flow, hence the single request at the end.
    for (bool installed : {false, true}) {
        SCOPED_TRACE(installed);
        if (installed) Platform::instance().setPurchaseFlow(std::make_unique<RecordingFlow>(&asked, false));
        auto store = openStore();
        tap(packButtons(store.get())[2]);
        EXPECT_EQ(notices(store.get()), std::vector<std::string>{"请在手机上充值"});
        for (const auto& child : store->getChildren()) // the notice's shade is over every button
            if (child->getName() == "fadingnotice") {
                EXPECT_GT(child->getZOrder(), 2);
            }
        EXPECT_EQ(GameData::shareGameData()->coin, 1000);
        store->close(nullptr);
    }
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(StoreTest, BuyWhileOpenTakesTheStoredBalanceIntoTheProfileAndAClosedStoreStopsListening) {
    auto store = openStore();
    SettingsStore::instance().setIntegerForKey("coin", 5000);
    NotificationCenter::instance().postNotification("buy");
    EXPECT_EQ(GameData::shareGameData()->coin, 5000);

    // Closing must both detach the page and end its listening, so the 6000 stored afterwards never
    // reaches the profile.
    tap(nodesOf<MenuItemImage>(store.get()).back()); // the close button, added last
    EXPECT_EQ(store->getParent(), nullptr);
    EXPECT_EQ(store->getChildrenCount(), 0u);
    SettingsStore::instance().setIntegerForKey("coin", 6000);
    NotificationCenter::instance().postNotification("buy");
    EXPECT_EQ(GameData::shareGameData()->coin, 5000);
}

TEST_F(StoreTest, OpenFromTheShopItHoldsEveryTouchOffThePageBeneathUntilClosed) {
    auto shop = create<shopLayer>();
    m_scene->addChild(shop, 1);
    // the second offer's button at (490, 575) reaches below the store's packs at y 580 and 540
    const Vec2 uncovered(490, 560);
    MenuItemImage* storeButton = item(shop.get(), "chongzhi1.png", 0);
    ASSERT_NE(storeButton, nullptr);
    tap(storeButton);
    tap(storeButton); // a double tap opens one store
    ASSERT_EQ(nodesOf<StoreLayer>(m_scene.get()).size(), 1u);
    StoreLayer* store = nodesOf<StoreLayer>(m_scene.get())[0];

    tapAt(uncovered);
    tapAt({20, 20}); // on nothing at all
    // Had the touch reached the second offer it would have cost 300. The same touch after closing
    // does just that, 1000 - 300 = 700, so the point really lies on the button.
    EXPECT_EQ(GameData::shareGameData()->coin, 1000);
    EXPECT_EQ(GameData::shareGameData()->getHeros().size(), 2u);

    store->close(nullptr);
    tapAt(uncovered);
    EXPECT_EQ(GameData::shareGameData()->coin, 700);
    EXPECT_EQ(GameData::shareGameData()->getHeros().size(), 3u);
}

} // namespace

TEST_F(StoreTest, ACompletedPaymentCreditsThePackSavesItAndPostsBuy) {
    struct Case {
        int pack;
        int before;
        bool credited;
        int after;
    } cases[] = {
        {2, 1000, true, 8000},
        {5, 2147480000, true, 2147483647}, // at most the largest balance
        {6, 1000, false, 1000},
        {-1, 1000, false, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        GameData::shareGameData()->setCoin(c.before);
        // Posts pile up over the cases, so the difference is compared and not the total.
        const size_t posts = posted().size();
        EXPECT_EQ(deliverPurchase(c.pack), c.credited);
        EXPECT_EQ(GameData::shareGameData()->coin, c.after);
        EXPECT_EQ(posted().size() - posts, c.credited ? 1u : 0u);
        if (c.credited) {
            EXPECT_EQ(posted().back(), "buy");
        }
        restart(); // what a new process reads: the balance was saved with the credit
        EXPECT_EQ(GameData::shareGameData()->coin, c.after);
    }
}

TEST_F(StoreTest, APaymentCompletedWhileTheSettingsFileCouldNotBeReadIsNotTaken) {
    writeSave("settings.json", R"({"first":true,"coin":1000})");
    {
        // The faults end with this block, so the file can be read again at the later restart.
        FaultInjector faults; // both reads at the start fail
        faults.failEvery(FileOp::Read, "settings.json");
        testing::internal::CaptureStdout();
        restart();
        // Called for its effect alone: it makes the profile load while the reads still fail.
        GameData::shareGameData();
        testing::internal::GetCapturedStdout();
    }
    const size_t posts = posted().size();
    testing::internal::CaptureStdout();
    const bool credited = deliverPurchase(2);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(credited) << "the host keeps the payment and reports it again at a later start";
    EXPECT_EQ(GameData::shareGameData()->coin, 1000);
    EXPECT_EQ(posted().size(), posts);
    restart(); // the file reads again: the payment is credited then
    EXPECT_TRUE(deliverPurchase(2));
    restart();
    // 1000 + 7000, credited once: the attempt that was turned down left nothing in the save.
    EXPECT_EQ(GameData::shareGameData()->coin, 8000);
}
