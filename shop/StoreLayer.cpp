/*
 * Lists the packs of PremiumPacks::kPacks, one row each, and passes a tapped pack to the
 * platform's purchase flow. Nothing here credits the player: the balance changes only when the
 * "buy" notification arrives and onBuy reads the stored value. The observer is added in init and
 * taken away in onExit.
 */
#include "shop/StoreLayer.h"

#include "core/GameData.h"
#include "core/ProfileValue.h"
#include "rules/PremiumPacks.h"
#include "ui/CloseButton.h"
#include "ui/FadingNotice.h"

#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"

#include <string>

namespace {

constexpr int kTouchPriority = -127;
// Above the row pictures and labels, which addAt puts at 0 by default.
constexpr int kMenuZOrder = 2;
constexpr float kTopRowAboveCentre = 230;
constexpr float kRowSpacing = 100;

void addAt(engine::Node* page, const engine::RefPtr<engine::Node>& node, engine::Vec2 at, int zOrder = 0) {
    node->setPosition(at);
    page->addChild(node, zOrder);
}

engine::RefPtr<engine::Label> redLabel(const std::string& text) {
    auto label = engine::Label::create(text, "Arial", 32);
    label->setColor(engine::kRed);
    return label;
}

} // namespace

bool StoreLayer::init() {
    if (!ModalLayer::init()) return false;
    const engine::Size win = engine::Director::instance().getWinSize();
    const float cx = win.width / 2, cy = win.height / 2;

    addAt(this, engine::Sprite::create("storebg.png"), {cx, cy});
    for (int i = 0; i < PremiumPacks::kPackCount; ++i) {
        // Rows go down from 230 above the centre in steps of 100, so the third stands at +30 and
        // the sixth at -270.
        const float y = cy + kTopRowAboveCentre - kRowSpacing * i;
        auto row = engine::Sprite::create("cellbg.png");
        row->setScaleY(0.5f);
        addAt(this, row, {cx, y});
        addAt(this, engine::Sprite::create("yuanbao.png"), {cx - 200, y});
        addAt(this, redLabel(std::to_string(PremiumPacks::kPacks[i].amount)), {cx - 100, y});
        addAt(this, engine::Sprite::create("icon_coin.png"), {cx, y});
        addAt(this, redLabel(std::to_string(PremiumPacks::kPacks[i].price) + "元"), {cx + 50, y});
        auto item = engine::MenuItemImage::create("chongzhi1.png", "chongzhi2.png",
                                                  [this](engine::Node* sender) { buyCallback(sender); });
        // The tag is the pack's index in kPacks, which buyCallback reads back.
        item->setTag(i);
        addAt(this, engine::Menu::createWithItems({item}), {win.width - 120, y}, kMenuZOrder);
    }
    addChild(makeCloseMenu([this](engine::Node* sender) { close(sender); }), kMenuZOrder);

    engine::NotificationCenter::instance().addObserver(
        this, [this](std::optional<int> o) { onBuy(o); }, "buy");
    return true;
}

void StoreLayer::buyCallback(engine::Node* sender) {
    const int pack = sender->getTag();
    if (pack < 0 || pack >= PremiumPacks::kPackCount) return;
    engine::PurchaseFlow* flow = engine::Platform::instance().purchaseFlow();
    // A platform without a purchase flow and a flow that declines to start end in the same notice.
    // A started purchase shows nothing here.
    if (!flow ||
        !flow->startPurchase({pack, PremiumPacks::kPacks[pack].amount, PremiumPacks::kPacks[pack].price}))
        showRefusal(this, "请在手机上充值");
}

// Takes the stored balance as a whole instead of adding the pack's amount, so a second "buy" for
// the same payment changes nothing. SceneGame answers the same notification in the same way.
void StoreLayer::onBuy(std::optional<int>) { GameData::shareGameData()->setCoin(profile::kCoin.read()); }

// SceneGame::swapPage also calls this, with a null sender, so the argument must stay unused.
void StoreLayer::close(engine::Node*) {
    removeAllChildren(true);
    removeFromParent(true);
}

void StoreLayer::registerWithTouchDispatcher() {
    engine::Director::instance().getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

void StoreLayer::onExit() {
    // The observer's callback holds this layer's pointer, so it must not outlive the layer's time
    // on screen.
    engine::NotificationCenter::instance().removeObserver(this, "buy");
    ModalLayer::onExit();
}
