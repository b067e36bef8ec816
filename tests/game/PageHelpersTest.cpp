/*
 * Checks the notices that fade out over a page and the shared close menu, on a bare scene in a 640
 * x 1136 window centred on (320, 568). A notice is a pair of children, background and text, both
 * named "fadingnotice". The tests show notices on a page or on the scene, move the clock with
 * step() and read the children back to see which were replaced, moved down or removed.
 */
#include "GameFixture.h"
#include "NodeQueries.h"

#include "ui/CloseButton.h"
#include "ui/FadingNotice.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/ModalLayer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class PageHelpersTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Director::instance().setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::ShowAll);
        engine::Director::instance().runWithScene(m_scene);
    }

    // Made with the fixture, before SetUp() sets the window size. The reference keeps the scene
    // for the whole test while pages come and go.
    engine::RefPtr<engine::Scene> m_scene = engine::Scene::create();
};

TEST_F(PageHelpersTest, FadingNoticeFadesAtTheCentreAndStaysOnThePage) {
    // Pairs the colour passed with the one expected; an empty one takes the call without a colour,
    // whose default is red.
    for (auto [color, want] : {std::pair{std::optional<engine::Color3B>{}, engine::kRed},
                               std::pair{std::optional{engine::kWhite}, engine::kWhite}}) {
        engine::RefPtr<engine::Node> page = engine::makeRef<engine::Node>();
        m_scene->addChild(page);
        if (color)
            showFadingNotice(page.get(), "这座城市你已经攻占", *color);
        else
            showFadingNotice(page.get(), "这座城市你已经攻占");
        ASSERT_EQ(page->getChildrenCount(), 2u);
        auto* tip = dynamic_cast<engine::Sprite*>(page->getChildren()[0].get());
        auto* label = dynamic_cast<engine::Label*>(page->getChildren()[1].get());
        ASSERT_TRUE(tip && label);
        EXPECT_EQ(tip->getTextureName(), "tipbg.png");
        EXPECT_EQ(tip->getZOrder(), 99); // above the page's buttons (2) and pop-ups (10)
        EXPECT_EQ(label->getZOrder(), 100);
        EXPECT_EQ(label->getString(), "这座城市你已经攻占");
        EXPECT_EQ(label->getFontName(), "Arial");
        EXPECT_EQ(label->getFontSize(), 32);
        EXPECT_EQ(label->getColor(), want);
        for (engine::Node* n : {static_cast<engine::Node*>(tip), static_cast<engine::Node*>(label)})
            EXPECT_EQ(n->getPosition(), engine::Vec2(320, 568));

        // After 1 s the text still shows, after 2.05 s both nodes are transparent. They stay in
        // the page all the same, so a faded notice still counts as two children.
        step(1);
        EXPECT_GT(label->getOpacity(), 0);
        step(1.05f);
        EXPECT_EQ(tip->getOpacity(), 0);
        EXPECT_EQ(label->getOpacity(), 0);
        EXPECT_EQ(page->getChildrenCount(), 2u);
    }
}

TEST_F(PageHelpersTest, ANewFadingNoticeReplacesTheOneBefore) {
    engine::RefPtr<engine::Node> page = engine::makeRef<engine::Node>();
    m_scene->addChild(page);
    auto other = engine::makeRef<engine::Node>();
    page->addChild(other);
    for (const char* text : {"金币不够", "金币不够", "金币不够", "装备等级不能大于主角等级"})
        showFadingNotice(page.get(), text);
    ASSERT_EQ(page->getChildrenCount(), 3u); // four quick taps leave one shade, not four
    // A child that is no notice survives each replacement and keeps its place, which puts the
    // newest background at 1 and its text at 2.
    EXPECT_EQ(page->getChildren()[0], other);
    auto* label = dynamic_cast<engine::Label*>(page->getChildren()[2].get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "装备等级不能大于主角等级");
}

TEST_F(PageHelpersTest, ANoticeQueuesBelowOneStillFadingElsewhereInTheScene) {
    // Whichever shows first (the scene's notice of a failed save, a page's refusal) keeps the
    // centre; the later one lies wholly below it, and the centre is free again once it faded.
    for (bool sceneFirst : {true, false}) {
        SCOPED_TRACE(sceneFirst ? "scene first" : "page first");
        engine::RefPtr<engine::Node> page = engine::makeRef<engine::Node>();
        m_scene->addChild(page, 1);
        auto showOnScene = [] { ASSERT_TRUE(showOnRunningScene("保存失败，稍后会再试")); };
        auto showOnPage = [&] { showRefusal(page.get(), "元宝不够"); };
        engine::Node* first = sceneFirst ? m_scene.get() : page.get();
        engine::Node* later = sceneFirst ? page.get() : m_scene.get();
        sceneFirst ? showOnScene() : showOnPage();
        // The first notice must still be fading when the second shows; only then does the later
        // one move down.
        step(0.5f);
        sceneFirst ? showOnPage() : showOnScene();
        // The lowest and highest edge of a parent's notice, background and text.
        auto span = [](engine::Node* parent) {
            // The edges start reversed, so the first notice node replaces both. World boxes make
            // the page's and the scene's notices comparable.
            std::pair<float, float> edges{1e9f, -1e9f};
            for (const auto& child : parent->getChildren())
                if (child->getName() == "fadingnotice") {
                    edges.first = std::min(edges.first, child->worldBoundingBox().minY());
                    edges.second = std::max(edges.second, child->worldBoundingBox().maxY());
                }
            return edges;
        };
        auto middle = [&](engine::Node* parent) { return (span(parent).first + span(parent).second) / 2; };
        EXPECT_EQ(middle(first), 568);
        EXPECT_LT(span(later).second, span(first).first);
        EXPECT_EQ(childLabelTexts(later).size(), 1u);

        // The first notice is now 2.5 s old and faded out, so a new one on the later parent
        // returns to the centre.
        step(2);
        showFadingNotice(later, "相同英雄不可同时上阵");
        EXPECT_EQ(middle(later), 568);
        page->removeFromParent();
        m_scene->removeAllChildren();
    }
}

TEST_F(PageHelpersTest, ANoticeStaysOverThePopUpsOpenBeforeItAndEndsWhenOneOpensAfterIt) {
    // Counts background and text separately, so one notice gives 2.
    auto notices = [](engine::Node* parent) {
        size_t n = 0;
        for (const auto& child : parent->getChildren())
            n += child->getName() == "fadingnotice";
        return n;
    };
    for (bool onScene : {false, true}) {
        SCOPED_TRACE(onScene ? "later pop-up on the scene" : "later pop-up on the page");
        engine::RefPtr<engine::Node> page = engine::makeRef<engine::Node>();
        m_scene->addChild(page);
        page->addChild(engine::makeRef<engine::ModalLayer>(), 10);
        showRefusal(page.get(), "请通关占山为王");
        step(0.5f);
        EXPECT_EQ(notices(page.get()), 2u);

        (onScene ? m_scene.get() : page.get())->addChild(engine::makeRef<engine::ModalLayer>(), 10);
        // One frame is enough to end the notice. Its fade cannot be the cause: it is barely half a
        // second old, and fading alone leaves the nodes in place.
        step(1.0f / 60);
        EXPECT_EQ(notices(page.get()), 0u);
        m_scene->removeAllChildren();
    }
}

TEST_F(PageHelpersTest, CloseMenuSitsRightOfTheCentreAndCallsBack) {
    engine::Node* tapped = nullptr;
    engine::RefPtr<engine::Menu> menu = makeCloseMenu([&](engine::Node* sender) { tapped = sender; });
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    auto* item = dynamic_cast<engine::MenuItemImage*>(menu->getChildren()[0].get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getNormalImage()->getTextureName(), "close1.png");
    EXPECT_EQ(item->getSelectedImage()->getTextureName(), "close2.png");
    // The menu has no parent here, so its own place is the world's. The item sits 260 right of and
    // 300 above the window's centre: 320 + 260 = 580, 568 + 300 = 868.
    EXPECT_EQ(item->convertToWorldSpace(item->getAnchorPointInPoints()), engine::Vec2(580, 868));
    item->activate();
    EXPECT_EQ(tapped, item);
}
