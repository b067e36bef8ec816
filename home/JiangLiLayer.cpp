#include "home/JiangLiLayer.h"

#include "core/CloseButton.h"
#include "core/GameData.h"
#include "core/IntMath.h"

#include "engine/base/SettingsStore.h"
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
constexpr int kLevelRows = 9;
constexpr int kExtraRow = kLevelRows;
constexpr int kLevelsPerRow = 10;
constexpr int kSilverPerRow = 20000;
constexpr int kPremiumPerRow = 100;
constexpr int kExtraSilver = 50000;
constexpr int kExtraPremium = 500;
constexpr const char* kExtraTitle = "5星评论";
constexpr const char* kExtraKey = "support";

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

/// One gift: rows 0 to 8 need ten levels per row, the extra row none.
struct Reward {
    std::string title;
    int silver;
    int premium;
    int requiredLevel;
    std::string claimedKey;
};

Reward rewardOfRow(int row) {
    if (row == kExtraRow) return {kExtraTitle, kExtraSilver, kExtraPremium, 0, kExtraKey};
    const int step = row + 1;
    char title[32];
    std::snprintf(title, sizeof title, "%d级\n礼包", kLevelsPerRow * step);
    return {title, kSilverPerRow * step, kPremiumPerRow * step, kLevelsPerRow * step,
            "level" + std::to_string(row)};
}

bool claimed(const Reward& reward) {
    return engine::SettingsStore::instance().getBoolForKey(reward.claimedKey, false);
}

engine::RefPtr<engine::ui::Text> rowText(const std::string& text, engine::Color3B color, float x, float y) {
    auto label = engine::ui::Text::create(text, "", kRowFontSize);
    label->setColor(color);
    label->setPosition(x, y);
    return label;
}

/// A claim button without pictures or touch: the gift is paid.
void retire(engine::ui::Widget& button) {
    button.setEnabled(false);
    if (auto* b = dynamic_cast<engine::ui::Button*>(&button)) b->loadTextures("", "", "");
}
} // namespace

bool JiangLiLayer::init() {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::instance().getWinSize();
    const int level = GameData::shareGameData()->level;
    const bool extraClaimed = claimed(rewardOfRow(kExtraRow));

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

    const int rows = extraClaimed ? kLevelRows : kLevelRows + 1;
    const int c = int(engine::ui::ImageView::create("cellbg.png")->getSize().height);
    const int innerHeight = rows * c;
    m_list->setInnerContainerSize(engine::Size(win.width, float(innerHeight)));
    for (int i = 0; i < rows; ++i) {
        const Reward reward = rewardOfRow(i);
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
        button->setTag(i);
        button->setPosition(win.width - kButtonFromRight, y);
        const bool open = level >= reward.requiredLevel;
        if (claimed(reward)) {
            retire(*button);
            button->setTouchEnabled(false);
        } else if (!open) {
            button->loadTextures("getmoney1.png", "getmoney2.png");
            button->setTouchEnabled(false);
        } else {
            button->loadTextures("getmoney2.png", "getmoney1.png");
            button->setTouchEnabled(true);
        }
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

void JiangLiLayer::menuPauseCallback(engine::ui::Widget* sender) {
    sender->setTouchEnabled(false);
    const Reward reward = rewardOfRow(sender->getTag());
    // The flag is read afresh: a second tap, or a second copy of this page, pays nothing more.
    const bool paidBefore = claimed(reward);
    retire(*sender);
    if (paidBefore) return;

    auto& settings = engine::SettingsStore::instance();
    settings.setBoolForKey(reward.claimedKey, true);
    if (sender->getTag() == kExtraRow) settings.flush();
    GameData* data = GameData::shareGameData();
    // Both flush the store, which keeps the flag with the new balances.
    data->setMoney(addSaturating(data->money, reward.silver));
    data->setCoin(addSaturating(data->coin, reward.premium));
    engine::NotificationCenter::instance().postNotification("levelupdate");
}

void JiangLiLayer::menuCallback(engine::ui::Widget*) {}

void JiangLiLayer::close(engine::Node*) { removeFromParent(true); }
