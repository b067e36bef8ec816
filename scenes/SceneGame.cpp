#include "scenes/SceneGame.h"

#include "scenes/BackKey.h"
#include "scenes/PageTags.h"

#include "campaign/GameMapLayer.h"
#include "core/GameData.h"
#include "core/ProfileValue.h"
#include "heroes/GroupLayer.h"
#include "heroes/HeroLayer.h"
#include "home/HomeLayer.h"
#include "shop/StoreLayer.h"
#include "shop/TuJianLayer.h"
#include "shop/shopLayer.h"
#include "ui/Badge.h"
#include "ui/FadingNotice.h"
#include "ui/PageClose.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"

#include <array>
#include <vector>

namespace {

struct PageButton {
    const char* normal;
    const char* selected;
    int pageTag;
    engine::RefPtr<engine::Node> (*create)();
    /// What the page's first frame draws, made ready from the button's press.
    std::vector<std::string> (*pictures)();
};

template <class Page> engine::RefPtr<engine::Node> makePage() { return engine::create<Page>(); }

// Left to right; the button's tag is its place here. The map and the handbook share a page tag.
const std::array<PageButton, 6> kButtons = {{
    {"home1.png", "home2.png", kHomePageTag, makePage<HomeLayer>, HomeLayer::firstPictures},
    {"group1.png", "group2.png", kGroupPageTag, makePage<GroupLayer>, GroupLayer::firstPictures},
    {"hero1.png", "hero2.png", kHeroPageTag, makePage<HeroLayer>, HeroLayer::firstPictures},
    {"war1.png", "war2.png", kMapPageTag, makePage<GameMapLayer>, GameMapLayer::firstPictures},
    {"tujian1.png", "tujian2.png", kMapPageTag, makePage<TuJianLayer>, TuJianLayer::firstPictures},
    {"store1.png", "store2.png", kShopPageTag, makePage<shopLayer>, shopLayer::firstPictures},
}};

// Every page tag once per page kind, so that both pages with tag 104 go.
constexpr int kPageTagsToRemove[] = {kHomePageTag, kGroupPageTag, kHeroPageTag,
                                     kMapPageTag,  kMapPageTag,   kShopPageTag};

constexpr const char* kBackground = "homebg.png";
constexpr float kBadgeSeconds = 1.0f;
constexpr float kGuideSeconds = 0.25f;

} // namespace

void SceneGame::prepareFirstFrame() { engine::TextureCache::instance().addImage(kBackground); }

bool SceneGame::init(int) {
    if (!engine::Scene::init()) return false;
    const engine::Size win = engine::Director::instance().getWinSize();

    auto background = engine::Sprite::create(kBackground);
    background->setPosition(win.width / 2, win.height / 2);
    background->setScaleX(win.width / 640);
    background->setScaleY(win.height / 960);
    addChild(background, 0);

    auto menu = engine::Menu::create();
    for (int i = 0; i < int(kButtons.size()); ++i) {
        auto item =
            engine::MenuItemImage::create(kButtons[i].normal, kButtons[i].selected,
                                          [this](engine::Node* sender) { menuPauseCallback(sender); });
        item->setTag(i);
        // Every page's pictures together would not fit beside the home page: only the pressed
        // one's, from the press to the release that opens its page.
        item->setPressCallback([this, i](engine::Node*, bool pressed) {
            if (!pressed) return m_picturesAhead.release();
            m_picturesAhead.press(*this, kButtons[i].pictures());
        });
        menu->addChild(item);
    }
    menu->alignItemsHorizontally();
    const float itemHeight = menu->getChildren().front()->getContentSize().height;
    menu->setPosition(win.width / 2, itemHeight / 2);
    addChild(menu, kBottomMenuZOrder, kBottomMenuTag);

    auto& notifications = engine::NotificationCenter::instance();
    notifications.addObserver(
        this, [this](std::optional<int> o) { setMenuVisible(o); }, "menuvisible");
    notifications.addObserver(
        this, [this](std::optional<int> o) { getCoin(o); }, "buy");

    addPage(0);
    // The largest picture a tap away, on the road to every battle; the cache has room for no
    // second one beside the home page's own.
    engine::TextureCache::instance().prepare("worldmap.png");
    showWaitingNotices(this);
    showHomeBadge();
    // The allowance reaches its cap with time, a gift opens with a level.
    schedule([this](float) { showHomeBadge(); }, kBadgeSeconds, "badge");
    if (!FirstPlayGuide::allDone())
        schedule([this](float) { m_guide.refresh(*this); }, kGuideSeconds, "guide");
    return true;
}

void SceneGame::showHomeBadge() {
    if (engine::Node* menu = getChildByTag(kBottomMenuTag))
        if (engine::Node* home = menu->getChildByTag(0)) setBadge(*home, HomeLayer::hasSomethingToClaim());
}

void SceneGame::menuPauseCallback(engine::Node* sender) { swapPage(sender->getTag()); }

void SceneGame::showHomePage() { swapPage(0); }

void SceneGame::swapPage(int button) {
    // The currency store opens over the scene but belongs to the shop that opened it: left open,
    // it would hide the page the player asked for.
    std::vector<StoreLayer*> stores;
    for (const auto& child : getChildren())
        if (auto* store = dynamic_cast<StoreLayer*>(child.get())) stores.push_back(store);
    for (StoreLayer* store : stores)
        store->close(nullptr);
    for (int tag : kPageTagsToRemove)
        removeChildByTag(tag);
    addPage(button);
}

void SceneGame::onEnter() {
    engine::Scene::onEnter();
    engine::Director::instance().getTouchDispatcher()->setBackKeyHandler(
        [this] { return answerBackKey(*this); });
    setPageCloser([this](engine::Node&) { showHomePage(); });
}

void SceneGame::onExit() {
    m_picturesAhead.stop(*this);
    setPageCloser(nullptr);
    engine::Director::instance().getTouchDispatcher()->setBackKeyHandler(nullptr);
    engine::Scene::onExit();
}

void SceneGame::setMenuVisible(std::optional<int>) {
    if (engine::Node* menu = getChildByTag(kBottomMenuTag)) menu->setVisible(true);
}

void SceneGame::getCoin(std::optional<int>) { GameData::shareGameData()->setCoin(profile::kCoin.read()); }

void SceneGame::addPage(int button) {
    // Valid indices are 0 to 5. By the time swapPage gets here the old page is gone, so a rejected
    // index leaves the scene without a page.
    if (button < 0 || button >= int(kButtons.size())) return;
    engine::RefPtr<engine::Node> page = kButtons[button].create();
    if (!page) return;
    page->setPosition(0, 0);
    // Z-order 1 lies between the background at 0 and the menu at 1000, so a page added later still
    // stays under the buttons.
    addChild(page, 1, kButtons[button].pageTag);
}
