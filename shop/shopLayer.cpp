/*
 * Builds the shop page and runs its trades. init lays out the balance, a row for each recruit
 * offer and one exchange row, and each button calls back into the page. The recruit, exchange and
 * store taps first ask isCovered; a trade then goes to Recruitment or Exchange, whose outcome
 * picks a notice, a pop-up or a new balance. Balances pass through showBalance into m_balanceDue,
 * which update hands to m_balance at once or on a later frame. What init registers and starts,
 * onExit removes and stops.
 */
#include "shop/shopLayer.h"

#include "core/GameData.h"
#include "core/ProfileValue.h"
#include "rules/Exchange.h"
#include "rules/Recruitment.h"
#include "shop/GetHeroLayer.h"
#include "shop/StoreLayer.h"
#include "ui/CloseButton.h"
#include "ui/FadingNotice.h"
#include "ui/PageClose.h"

#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace {

// Recruit buttons carry their offer's index as tag, which menuCallback passes on. buy ignores its
// sender, so this tag selects nothing there.
constexpr int kExchangeTag = 3;

constexpr int kMenuZOrder = 2;
// Above the menus at 2, so the recruit pop-up, a child of this same page, draws over the buttons.
constexpr int kPopUpZOrder = 10;
constexpr int kStoreZOrder = 10;
constexpr float kRowsBelowCentre = 95;
constexpr float kRowSpacing = 190;
constexpr float kBalanceAboveCentre = 250;
constexpr float kStoreButtonRightOfCentre = 170;
constexpr float kFloatIntoFrame = 10;
constexpr float kFloatAboveFrame = 18;

void addLabel(engine::Node* page, const std::string& text, float size, engine::Vec2 at) {
    auto label = engine::Label::create(text, "Arial", size);
    label->setColor(engine::kRed);
    label->setPosition(at);
    page->addChild(label);
}

// The page's child list keeps the sprite alive, so the bare pointer returned is good only while
// the sprite stays a child.
engine::Sprite* addSprite(engine::Node* page, const char* file, engine::Vec2 at) {
    auto sprite = engine::Sprite::create(file);
    sprite->setPosition(at);
    page->addChild(sprite);
    return sprite.get();
}

void addButton(engine::Node* page, const char* normal, const char* selected, int tag, engine::Vec2 at,
               engine::MenuItem::Callback onTap) {
    auto item = engine::MenuItemImage::create(normal, selected, std::move(onTap));
    item->setTag(tag);
    auto menu = engine::Menu::createWithItems({item});
    menu->setPosition(at);
    page->addChild(menu, kMenuZOrder);
}

// Looks at direct children only, so a pop-up nested deeper goes unseen. A null parent, as when no
// scene is running, counts as having none.
template <class PopUp> bool hasChild(const engine::Node* parent) {
    if (!parent) return false;
    for (const auto& child : parent->getChildren())
        if (dynamic_cast<PopUp*>(child.get())) return true;
    return false;
}

} // namespace

std::vector<std::string> shopLayer::firstPictures() {
    return {"storebg.png", "coinsbg.png",   "cellbg.png",  "yuanbao.png", "ui_coin.png",
            "coin1.png",   "chongzhi1.png", "zhaomu1.png", "close1.png"};
}

bool shopLayer::init() {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::instance().getWinSize();
    const float cx = win.width / 2, cy = win.height / 2;

    addSprite(this, "storebg.png", {cx, cy});
    const engine::Rect frame =
        addSprite(this, "coinsbg.png", {cx - 50, cy + kBalanceAboveCentre})->boundingBox();
    m_balanceLabel = engine::Label::create("", "", 48);
    m_balanceLabel->setPosition(cx - 30, cy + kBalanceAboveCentre);
    addChild(m_balanceLabel);
    // A change floats from above the frame's left end, on clear paper: the frame and the store
    // button crowd the balance's sides.
    m_balanceFloat = engine::create<engine::Node>();
    m_balanceFloat->setPosition(frame.minX() + kFloatIntoFrame, frame.maxY() + kFloatAboveFrame);
    addChild(m_balanceFloat);
    // The setter captures the bare label pointer. m_balanceLabel holds that label and is declared
    // before m_balance, so it is destroyed after it and the pointer outlives its user.
    m_balance.emplace(
        *m_balanceLabel, [label = m_balanceLabel.get()](int64_t v) { label->setString(std::to_string(v)); },
        m_balanceFloat.get());
    m_balance->showNow(profile::kCoin.read());
    scheduleUpdate();
    addButton(this, "chongzhi1.png", "chongzhi2.png", 0,
              {cx + kStoreButtonRightOfCentre, cy + kBalanceAboveCentre},
              [this](engine::Node* sender) { Store(sender); });

    for (int i = 0; i < Recruitment::kOfferCount; ++i) {
        // Offers stack upwards from 95 below the centre, 190 apart: with a window 960 high, offer
        // 0 sits at 385 and offer 1 at 575. The exchange row after the loop takes the next place
        // down, at 195.
        const float y = cy - kRowsBelowCentre + kRowSpacing * i;
        addSprite(this, "cellbg.png", {cx, y});
        addSprite(this, "yuanbao.png", {cx - 50, y});
        addLabel(this, Recruitment::kOffers[i].title, 32, {150, y});
        addLabel(this, std::to_string(Recruitment::kOffers[i].price), 32, {cx + 50, y});
        addButton(this, "zhaomu1.png", "zhaomu2.png", i, {win.width - 150, y},
                  [this](engine::Node* sender) { menuCallback(sender); });
    }

    const float y = cy - kRowsBelowCentre - kRowSpacing;
    addSprite(this, "cellbg.png", {cx, y});
    addSprite(this, "yuanbao.png", {cx - 50, y});
    addLabel(this, std::to_string(Exchange::kCost), 32, {cx + 50, y});
    addSprite(this, "ui_coin.png", {80, y});
    addLabel(this, std::to_string(Exchange::kSilver), 24, {160, y});
    addButton(this, "coin1.png", "coin2.png", kExchangeTag, {win.width - 150, y},
              [this](engine::Node* sender) { buy(sender); });

    addChild(makeCloseMenu([this](engine::Node* sender) { close(sender); }), kMenuZOrder);

    // The callback captures this, so the registration must not outlive the page; onExit removes it
    // under the same name.
    engine::NotificationCenter::instance().addObserver(
        this, [this](std::optional<int> o) { onBuy(o); }, "buy");
    // The recruit's, then the currency store's own picture.
    m_picturesAhead.startAfterFirstFrame(*this, {GetHeroLayer::kGround, "tipbg.png", "icon_coin.png"});
    return true;
}

void shopLayer::menuCallback(engine::Node* sender) {
    if (isCovered()) return;
    const Recruitment::Result result = Recruitment::recruit(sender->getTag());
    switch (result.outcome) {
    case Recruitment::Outcome::NoPremium:
        showRefusal(this, "元宝不够");
        return;
    case Recruitment::Outcome::NotInCatalogue:
        showRefusal(this, "招募失败，未扣元宝");
        return;
    case Recruitment::Outcome::Refused:
        return;
    case Recruitment::Outcome::Recruited:
        // The pop-up has to be a child before showBalance runs. update then finds it and leaves
        // the new balance due; in the other order the count would start at once, hidden behind the
        // card.
        addChild(engine::create<GetHeroLayer>(result.card), kPopUpZOrder);
        showBalance(GameData::shareGameData()->coin);
        return;
    }
}

void shopLayer::buy(engine::Node*) {
    if (isCovered()) return;
    switch (Exchange::exchange()) {
    case Exchange::Outcome::NoPremium:
    // Both outcomes end without a notice or a balance change; only a full silver purse is
    // explained to the player.
    case Exchange::Outcome::Refused:
        return;
    case Exchange::Outcome::SilverFull:
        showRefusal(this, "银子已满");
        return;
    case Exchange::Outcome::Exchanged:
        showBalance(GameData::shareGameData()->coin);
        return;
    }
}

void shopLayer::onBuy(std::optional<int>) { showBalance(GameData::shareGameData()->coin); }

void shopLayer::Store(engine::Node*) {
    if (isCovered()) return;
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return;
    auto store = engine::create<StoreLayer>();
    store->setPosition(0, 0);
    // The store hangs on the scene and not on this page, which is why isCovered searches the
    // running scene for it.
    scene->addChild(store, kStoreZOrder);
}

void shopLayer::close(engine::Node*) { closePage(*this); }

void shopLayer::onExit() {
    engine::NotificationCenter::instance().removeObserver(this, "buy");
    m_picturesAhead.stop(*this);
    Layer::onExit();
}

bool shopLayer::isCovered() const {
    // The page's buttons are menus, asked before any pop-up's modal layer: they hold off
    // themselves while the currency store (on the scene) or a recruit pop-up covers the page.
    return hasChild<StoreLayer>(engine::Director::instance().getRunningScene()) ||
           hasChild<GetHeroLayer>(this);
}

void shopLayer::showBalance(int coin) {
    m_balanceDue = coin;
    // Tries at once instead of waiting for the next frame. While a recruit pop-up is open this
    // does nothing and the value stays due; a second call before then overwrites it, so only the
    // latest balance is counted to.
    update(0);
}

void shopLayer::update(float) {
    // The recruit pop-up hides the balance: it counts once the pop-up is closed, so the player
    // sees it change.
    if (!m_balanceDue || hasChild<GetHeroLayer>(this)) return;
    m_balance->countTo(*m_balanceDue);
    // Cleared so that later frames return early and do not start the same count again.
    m_balanceDue.reset();
}
