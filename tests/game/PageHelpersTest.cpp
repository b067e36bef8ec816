#include "GameFixture.h"

#include "ui/CloseButton.h"
#include "ui/FadingNotice.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class PageHelpersTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Director::instance().setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::ShowAll);
        engine::Director::instance().runWithScene(m_scene);
    }

    engine::RefPtr<engine::Scene> m_scene = engine::Scene::create();
};

TEST_F(PageHelpersTest, FadingNoticeFadesAtTheCentreAndStaysOnThePage) {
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
    EXPECT_EQ(page->getChildren()[0], other);
    auto* label = dynamic_cast<engine::Label*>(page->getChildren()[2].get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "装备等级不能大于主角等级");
}

TEST_F(PageHelpersTest, CloseMenuSitsRightOfTheCentreAndCallsBack) {
    engine::Node* tapped = nullptr;
    engine::RefPtr<engine::Menu> menu = makeCloseMenu([&](engine::Node* sender) { tapped = sender; });
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    auto* item = dynamic_cast<engine::MenuItemImage*>(menu->getChildren()[0].get());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getNormalImage()->getTextureName(), "close1.png");
    EXPECT_EQ(item->getSelectedImage()->getTextureName(), "close2.png");
    EXPECT_EQ(item->convertToWorldSpace(item->getAnchorPointInPoints()), engine::Vec2(580, 868));
    item->activate();
    EXPECT_EQ(tapped, item);
}
