/*
 * Lists the level gifts as rows of a scrolling list, each with a title, two amounts and a claim
 * button. Whether a gift is claimed, open or still locked is decided once, while init builds the
 * rows. A tap on an open button passes its row index to claimLevelReward, and a successful claim
 * posts "levelupdate", on which the home page refreshes itself.
 */
#include "home/JiangLiLayer.h"

#include "rules/LevelRewards.h"
#include "ui/CloseButton.h"

#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLayer.h"

#include <cstdio>
#include <string>

namespace {
constexpr int kWidgetZOrder = 1;
constexpr int kCloseZOrder = 2;
constexpr float kListHeight = 600;
constexpr float kListBelowCentre = 360;
constexpr float kRowFontSize = 32;
constexpr float kTitleX = 100;
// Wide enough for "%d级" on a line, narrow enough that no title runs into the premium icon.
constexpr float kTitleWrapWidth = 76;
constexpr float kPremiumIconFromCentre = -140;
constexpr float kPremiumFromCentre = -70;
constexpr float kSilverFromCentre = 100;
constexpr float kButtonFromRight = 100;

engine::RefPtr<engine::ui::Text> rowText(const std::string& text, engine::Color3B color, float x, float y) {
    auto label = engine::ui::Text::create(text, "", kRowFontSize);
    label->setColor(color);
    label->setPosition(x, y);
    return label;
}

/// A claim button without pictures or touch: the gift is paid.
void retire(engine::ui::Widget& button) {
    button.setEnabled(false);
    // The callbacks hand over a plain Widget, and loadTextures belongs to Button, hence the cast.
    // Another kind of widget would only be disabled.
    if (auto* b = dynamic_cast<engine::ui::Button*>(&button)) b->loadTextures("", "", "");
}
} // namespace

std::vector<std::string> JiangLiLayer::firstPictures() {
    return {"menubg.png", "cellbg.png", "yuanbao.png", "getmoney1.png", "close1.png"};
}

bool JiangLiLayer::init() {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::instance().getWinSize();
    const bool extraClaimed = levelRewardClaimed(levelRewardOfRow(kExtraRewardRow));

    auto widgets = engine::ui::WidgetLayer::create();
    addChild(widgets, kWidgetZOrder);

    auto background = engine::ui::ImageView::create("menubg.png");
    background->setPosition(win.width / 2, win.height / 2);
    widgets->addWidget(background);

    m_list = engine::ui::ScrollView::create();
    m_list->setTouchEnabled(true);
    m_list->setBounceEnabled(true);
    m_list->setSize(engine::Size(win.width, kListHeight));
    m_list->setPosition(0, win.height / 2 - kListBelowCentre);
    widgets->addWidget(m_list);

    addChild(makeCloseMenu([this](engine::Node* sender) { close(sender); }), kCloseZOrder);

    // Once the extra gift is claimed the list is one row shorter. This is settled when the page is
    // built, so claiming it now leaves its row in place until the page is opened again.
    const int rows = extraClaimed ? kLevelRewardRows : kLevelRewardRows + 1;
    // This view is never added to the page; it only measures the cell picture, whose height
    // becomes the row height in whole units.
    const int c = int(engine::ui::ImageView::create("cellbg.png")->getSize().height);
    const int innerHeight = rows * c;
    m_list->setInnerContainerSize(engine::Size(win.width, float(innerHeight)));
    for (int i = 0; i < rows; ++i) {
        const LevelReward reward = levelRewardOfRow(i);
        // Positions grow upwards, so the first row is placed from the top of the inner container
        // and centred in its cell. With 10 rows of 100 the inner height is 1000: row 0 lies at 950
        // and row 9 at 50.
        const float y = float(innerHeight - i * c - c / 2);
        auto cell = engine::ui::ImageView::create("cellbg.png");
        cell->setPosition(win.width / 2, y);
        m_list->addChild(cell);
        auto title = rowText(reward.title, engine::kBlue, kTitleX, y);
        title->setTextHorizontalAlignment(engine::TextHAlign::Center);
        title->setTextAreaSize(engine::Size(kTitleWrapWidth, 0));
        m_list->addChild(title);
        auto icon = engine::ui::ImageView::create("yuanbao.png");
        icon->setPosition(win.width / 2 + kPremiumIconFromCentre, y);
        m_list->addChild(icon);
        m_list->addChild(
            rowText(std::to_string(reward.premium), engine::kBlack, win.width / 2 + kPremiumFromCentre, y));
        m_list->addChild(
            rowText(std::to_string(reward.silver), engine::kBlack, win.width / 2 + kSilverFromCentre, y));

        auto button = engine::ui::Button::create();
        // The tag is the only link from a button to its gift: menuPauseCallback claims by it, so
        // it must stay the index given to levelRewardOfRow.
        button->setTag(i);
        button->setPosition(win.width - kButtonFromRight, y);
        const bool open = levelRewardOpen(reward);
        // Claimed is tested first, so a paid gift is retired whatever levelRewardOpen says about
        // it. Locked and open buttons use the same two pictures in swapped roles, and only the
        // open one accepts touches.
        if (levelRewardClaimed(reward)) {
            retire(*button);
            button->setTouchEnabled(false);
        } else if (!open) {
            button->loadTextures("getmoney1.png", "getmoney2.png");
            button->setTouchEnabled(false);
        } else {
            button->loadTextures("getmoney2.png", "getmoney1.png");
            button->setTouchEnabled(true);
        }
        // The open flag is copied in as the row is built, so a button keeps its role for as long
        // as the page lives.
        button->addTouchEventListener(
            [this, open](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
                if (type != engine::ui::TouchEventType::Ended) return;
                if (open)
                    menuPauseCallback(sender);
                else
                    menuCallback(sender);
            });
        m_list->addChild(button);
    }
    return true;
}

// The button is shut before the claim runs, so a second tap cannot start another one for this row.
// The home page is told only if the claim succeeds; its balances then wait, because this page
// still covers them.
void JiangLiLayer::menuPauseCallback(engine::ui::Widget* sender) {
    sender->setTouchEnabled(false);
    retire(*sender);
    if (claimLevelReward(sender->getTag()))
        engine::NotificationCenter::instance().postNotification("levelupdate");
}

void JiangLiLayer::menuCallback(engine::ui::Widget*) {}

// With this page gone from its parent, HomeLayer::update no longer finds it as a pop-up and can
// count the balances.
void JiangLiLayer::close(engine::Node*) { removeFromParent(true); }
