/*
 * Shows the player's level, experience and two balances from the shared GameData, and opens the
 * pop-ups behind four buttons. Pressing a button asks for its page's pictures, and releasing it
 * opens the page. A claim posts "levelupdate", which runs healthBarLogic: level, experience and
 * badges change at once, while the balances are only marked as due. The per-frame update then
 * counts them once no filled pop-up is left. init has to create the labels, counters and buttons
 * before its closing call of healthBarLogic.
 */
#include "home/HomeLayer.h"

#include "core/Formatted.h"
#include "core/GameData.h"
#include "core/GrowthCurve.h"
#include "core/IntMath.h"
#include "core/SaveOperation.h"
#include "equipment/ZhuangBeiListLayer.h"
#include "heroes/HeroListLayer.h"
#include "home/JiangLiLayer.h"
#include "home/TipWindows.h"
#include "rules/IdleAllowance.h"
#include "rules/LevelRewards.h"
#include "ui/Badge.h"
#include "ui/FadingNotice.h"

#include "engine/scene/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/WidgetLayer.h"

namespace {
// The pages and the notice opened here are added at this order, and update() recognises an open
// pop-up by it. One added at another order would not hold back the balances.
constexpr int kPopUpZOrder = 10;
constexpr int kTouchPriority = -126;

constexpr float kPlateAboveCentre = 240;
constexpr float kUpperButtonsAboveCentre = 100;
constexpr float kBalanceBelowImage = 60;
constexpr float kLevelFontSize = 48;
constexpr float kExperienceFontSize = 32;
constexpr float kBalanceFontSize = 24;
constexpr float kFloatAboveCoin = 20;
// The phone convention: a lone back key press only warns, a second one this soon ends the game.
constexpr double kExitConfirmSeconds = 2.0;
constexpr float kBadgeSeconds = 1.0f;

// What the first frame of the page each button opens draws.
struct ButtonPictures {
    int tag;
    std::vector<std::string> (*pictures)();
};
// buttonTouched searches this table by tag. It holds functions instead of finished lists, so the
// pictures are worked out at the press, for what the player owns then.
constexpr ButtonPictures kButtonPictures[] = {
    {HomeLayer::kEquipmentButtonTag, ZhuangBeiListLayer::firstPictures},
    {HomeLayer::kCardButtonTag, [] { return HeroListLayer::firstPictures(kPickerLevelUpMode); }},
    {HomeLayer::kAllowanceButtonTag, TipWindows::firstPictures},
    {HomeLayer::kRewardsButtonTag, JiangLiLayer::firstPictures}};

std::string number(int v) { return std::to_string(v); }

engine::RefPtr<engine::ui::Button> addButton(engine::ui::WidgetLayer& layer, HomeLayer* page, int tag,
                                             const std::string& stem) {
    const std::string pressed = stem + "2.png";
    auto button = engine::ui::Button::create(stem + "1.png", pressed, pressed);
    button->setTag(tag);
    // The page is held as a bare pointer, so the button must not receive touches after the page is
    // gone.
    button->addTouchEventListener([page](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
        page->buttonTouched(sender, type);
    });
    layer.addWidget(button);
    return button;
}

engine::RefPtr<engine::ui::ImageView> addImage(engine::ui::WidgetLayer& layer, const std::string& file,
                                               engine::Vec2 at) {
    auto image = engine::ui::ImageView::create(file);
    image->setPosition(at);
    layer.addWidget(image);
    return image;
}
} // namespace

std::vector<std::string> HomeLayer::firstPictures() {
    // Its ground is the main scene's; the red dots are the badges of what can be claimed.
    return {"level.png",  "xp1.png",       "xp2.png",    "zhuangbei1.png", "coin1.png",
            "money1.png", "yinxiong1.png", "login1.png", "levelup1.png",   "reddot.png"};
}

bool HomeLayer::init() {
    if (!Layer::init()) return false;
    GameData* data = GameData::shareGameData();
    m_shownLevel = data->level;
    m_shownExperience = data->xp;

    setKeypadEnabled(true);
    setTouchEnabled(true);
    auto widgetLayer = engine::ui::WidgetLayer::create();
    addChild(widgetLayer);
    engine::ui::WidgetLayer& widgets = *widgetLayer;

    const engine::Size win = engine::Director::instance().getWinSize();
    auto plate = addImage(widgets, "level.png", {win.width / 2, win.height / 2 + kPlateAboveCentre});
    const engine::Vec2 platePoint = plate->getPosition();

    m_levelLabel = engine::ui::Text::create("", "", kLevelFontSize);
    m_levelLabel->setPosition(platePoint.x + 20, platePoint.y - 10);
    widgets.addWidget(m_levelLabel);

    auto frame =
        addImage(widgets, "xp2.png", {win.width / 2, platePoint.y - plate->getSize().height / 2 - 10});
    m_experienceBar = engine::ProgressTimer::create(engine::Sprite::create("xp1.png"));
    m_experienceBar->setType(engine::ProgressTimer::Type::Bar);
    // With the midpoint on the left edge and a change rate along x alone, the bar grows from left
    // to right.
    m_experienceBar->setMidpoint({0, 0.5f});
    m_experienceBar->setBarChangeRate({1, 0});
    m_experienceBar->setPosition(frame->getPosition());
    // Divided as floats, since whole numbers would give 0 until the level is full: 30 of 120 shows
    // 25 percent.
    m_experienceBar->setPercentage(float(m_shownExperience) / float(getexp(kGrowth, m_shownLevel)) * 100);
    widgets.addChild(m_experienceBar);

    m_experienceLabel = engine::Label::create("", "Arial", kExperienceFontSize);
    m_experienceLabel->setColor(engine::kBlue);
    m_experienceLabel->setPosition(frame->getPosition());
    widgets.addChild(m_experienceLabel);

    auto equipment = addButton(widgets, this, kEquipmentButtonTag, "zhuangbei");
    // This width sets both outer columns: the silver coin is centred above the equipment button,
    // and the premium coin stands as far from the right edge.
    const float b = equipment->getSize().width;
    equipment->setPosition(b / 2, win.height / 2 + kUpperButtonsAboveCentre);

    auto silverImage = addImage(widgets, "coin1.png", {b / 2, win.height / 2 + kPlateAboveCentre});
    auto premiumImage =
        addImage(widgets, "money1.png", {win.width - b / 2, win.height / 2 + kPlateAboveCentre});
    m_silverLabel = engine::Label::create("", "", kBalanceFontSize);
    m_silverLabel->setPosition(silverImage->getPositionX(), silverImage->getPositionY() - kBalanceBelowImage);
    addChild(m_silverLabel);
    m_premiumLabel = engine::Label::create("", "", kBalanceFontSize);
    m_premiumLabel->setPosition(premiumImage->getPositionX(),
                                premiumImage->getPositionY() - kBalanceBelowImage);
    addChild(m_premiumLabel);
    // The returned function keeps a bare label pointer. The labels are members declared before the
    // counters, so they are destroyed after them.
    auto shows = [](engine::Label* label) {
        return [label](int64_t v) { label->setString(std::to_string(v)); };
    };
    // A change floats above its coin: beside the balance lie the ink patch and the experience bar.
    auto floatMark = [this](const engine::ui::ImageView& coin) {
        auto mark = engine::create<engine::Node>();
        mark->setPosition(coin.getPositionX() - coin.getSize().width / 2,
                          coin.getPositionY() + coin.getSize().height / 2 + kFloatAboveCoin);
        addChild(mark);
        return mark;
    };
    m_silverFloat = floatMark(*silverImage);
    m_premiumFloat = floatMark(*premiumImage);
    m_silver.emplace(*m_silverLabel, shows(m_silverLabel.get()), m_silverFloat.get());
    m_premium.emplace(*m_premiumLabel, shows(m_premiumLabel.get()), m_premiumFloat.get());
    // The opening balances are set directly, so the healthBarLogic call that ends init counts
    // towards numbers already on show.
    m_silver->showNow(data->money);
    m_premium->showNow(data->coin);
    scheduleUpdate();

    auto cards = addButton(widgets, this, kCardButtonTag, "yinxiong");
    cards->setPosition(cards->getSize().width / 2, win.height / 2);
    auto allowance = addButton(widgets, this, kAllowanceButtonTag, "login");
    allowance->setPosition(win.width - allowance->getSize().width / 2,
                           win.height / 2 + kUpperButtonsAboveCentre);
    auto rewards = addButton(widgets, this, kRewardsButtonTag, "levelup");
    rewards->setPosition(win.width - rewards->getSize().width / 2, win.height / 2);
    // Both members must be set before showBadges, which dereferences them without a check.
    m_allowanceButton = allowance;
    m_rewardsButton = rewards;
    showBadges();
    // The allowance reaches its cap while the page shows.
    schedule([this](float) { showBadges(); }, kBadgeSeconds, "badges");

    // The callback is bound to this page, so onExit removes it under the same name; otherwise a
    // later post could call a page that no longer exists.
    engine::NotificationCenter::instance().addObserver(
        this, [this](std::optional<int> o) { healthBarLogic(o); }, "levelupdate");
    engine::AudioEngine::instance().playBackgroundMusic("menubg.mp3", true);
    // Fills the level and experience texts, which were created empty, and sets the bar again with
    // any leftover experience carried over.
    healthBarLogic();
    return true;
}

void HomeLayer::menuCallback(engine::Node* sender) {
    switch (sender->getTag()) {
    case kEquipmentButtonTag:
        addChild(engine::create<ZhuangBeiListLayer>(HeroType{}, -1, ZhuangBeiType{}), kPopUpZOrder);
        break;
    case kCardButtonTag:
        addChild(engine::create<HeroListLayer>(HeroType{}, -1), kPopUpZOrder);
        break;
    case kAllowanceButtonTag:
        OnGetMoney();
        break;
    case kRewardsButtonTag:
        addChild(engine::create<JiangLiLayer>(), kPopUpZOrder);
        break;
    default:
        break;
    }
}

void HomeLayer::buttonTouched(engine::Node* sender, engine::ui::TouchEventType type) {
    using engine::ui::TouchEventType;
    if (type == TouchEventType::Began) {
        // The four pages' pictures together would not fit beside this page: only the pressed one's.
        for (const ButtonPictures& button : kButtonPictures)
            if (button.tag == sender->getTag()) return m_picturesAhead.press(*this, button.pictures());
        // A tag missing from the table still starts a press, with no pictures, so the release that
        // follows has its counterpart.
        m_picturesAhead.press(*this, {});
        return;
    }
    // The page is opened before release() is called. A cancelled touch releases without opening
    // anything, and a move does neither because the finger is still down.
    if (type == TouchEventType::Ended) menuCallback(sender);
    if (type != TouchEventType::Moved) m_picturesAhead.release();
}

void HomeLayer::OnGetMoney() {
    // Opened before the claim, so a refusal returns with nothing claimed and no notification
    // posted.
    SaveOperation op({GameData::kSettings});
    if (op.refused()) return; // the notice says why; there is nothing to show
    const Allowance paid = claimIdleAllowance();

    addChild(engine::create<TipWindows>(formatted("银子:%d\n元宝:%d", paid.silver, paid.premium)),
             kPopUpZOrder);
    // Posted after the notice is added: healthBarLogic then finds it on the page and leaves the
    // balances due, so they count up when OK has emptied it. In the other order the count could
    // start before the notice covers the page.
    engine::NotificationCenter::instance().postNotification("levelupdate");
}

// Copies the profile into the shown values and redraws them. The argument is ignored, so the
// observer and a direct call do the same.
void HomeLayer::healthBarLogic(std::optional<int>) {
    const GameData* data = GameData::shareGameData();
    m_shownLevel = data->level;
    m_shownExperience = data->xp;
    const int need = getexp(kGrowth, m_shownLevel);
    // Experience left over beyond a level the reward did not grant shows as the next level.
    if (m_shownExperience >= need) {
        // Only the shown copies change, the profile keeps its numbers. With a need of 100, level 5
        // and 130 experience show as level 6 with 30 left over. At most one level is carried.
        m_shownExperience -= need;
        m_shownLevel = addSaturating(m_shownLevel, 1);
    }
    m_levelLabel->setString(number(m_shownLevel));
    m_experienceBar->setPercentage(float(m_shownExperience) / float(need) * 100);
    m_experienceLabel->setString(formatted("%d/%d", m_shownExperience, need));
    // The direct call starts the count at once if nothing covers the page; otherwise the flag
    // stays set and the scheduled update tries again each frame.
    m_balancesDue = true;
    update(0);
    // The two buttons are set together in init, so checking one covers both that showBadges
    // dereferences.
    if (m_allowanceButton) showBadges();
}

// A pop-up holds the balances back only while it has children. TipWindows stays on the page as an
// empty layer after OK, so testing the order alone would block the count for good.
void HomeLayer::update(float) {
    if (!m_balancesDue) return;
    // A balance counts to its new value once no pop-up hides it, so the player sees it change.
    for (const auto& child : getChildren())
        if (child->getZOrder() == kPopUpZOrder && child->getChildrenCount() > 0) return;
    m_balancesDue = false;
    const GameData* data = GameData::shareGameData();
    // The balances are read now and not when they were marked due, so several changes behind one
    // pop-up become a single count to the latest value.
    m_silver->countTo(data->money);
    m_premium->countTo(data->coin);
}

// Asks the same two questions as showBadges, so a caller's answer agrees with the dots on this
// page.
bool HomeLayer::hasSomethingToClaim() { return idleAllowanceAtCap() || levelRewardWaiting(); }

void HomeLayer::showBadges() {
    setBadge(*m_allowanceButton, idleAllowanceAtCap());
    setBadge(*m_rewardsButton, levelRewardWaiting());
}

int HomeLayer::getexp(float x, int n) { return GameData::getexp(x, n); }

// The second press counts up to and including two seconds after the first. After a press at 10.0,
// one at 11.5 ends the game, while one at 12.5 only warns again and starts a new two-second wait.
// Without an earlier press the optional is empty and the first branch is skipped.
void HomeLayer::keyBackClicked() {
    engine::Director& director = engine::Director::instance();
    const double now = director.getTotalTime();
    if (m_backPressedAt && now - *m_backPressedAt <= kExitConfirmSeconds) {
        director.end();
        return;
    }
    m_backPressedAt = now;
    showFadingNotice(this, "再按一次退出", engine::kWhite);
}

void HomeLayer::registerWithTouchDispatcher() {
    engine::Director::instance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

bool HomeLayer::onTouchBegan(engine::Touch*) { return true; }

// Undoes what outlasts a frame: the pictures being made ready, the music and the observer, which
// init started or registered outside this node.
void HomeLayer::onExit() {
    m_picturesAhead.stop(*this);
    Layer::onExit();
    engine::AudioEngine::instance().stopBackgroundMusic();
    engine::NotificationCenter::instance().removeObserver(this, "levelupdate");
}
