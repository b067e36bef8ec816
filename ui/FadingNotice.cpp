#include "ui/FadingNotice.h"

#include "core/GameData.h"
#include "ui/NodeTree.h"
#include "ui/OpenPopUps.h"

#include "engine/scene/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/FadeOut.h"

#include <algorithm>
#include <optional>

namespace {

constexpr float kFadeSeconds = 2.0f;
const char* const kRefusalSound = "refuse.mp3";
// Above every button and pop-up of a page (menus sit at 2, pop-ups at 10).
constexpr int kBackgroundZOrder = 99;
constexpr int kTextZOrder = 100;
constexpr const char* kNoticeName = "fadingnotice";
constexpr const char* kPopUpWatch = "endsunderpopups";

constexpr float kQueueGap = 8;

void addFading(engine::Node* page, const engine::RefPtr<engine::Node>& node, int zOrder, float y) {
    node->setPosition(engine::Director::instance().getWinSize().width / 2, y);
    node->setName(kNoticeName);
    page->addChild(node, zOrder);
    node->runAction(engine::FadeOut::create(kFadeSeconds));
}

bool showing(const engine::Node& node) {
    for (const engine::Node* n = &node; n; n = n->getParent())
        if (!n->isVisible() || n->getOpacity() == 0) return false;
    return true;
}

// The lowest edge of the notices still fading elsewhere in the page's scene (the scene's own, a
// pop-up's, the page beneath), in the world.
std::optional<float> lowestOtherNotice(const engine::Node& page) {
    std::optional<float> lowest;
    forEachInTree(treeRoot(page), [&](const engine::Node& node) {
        if (node.getName() == kNoticeName && node.getParent() != &page && showing(node)) {
            const float bottom = node.worldBoundingBox().minY();
            lowest = lowest ? std::min(*lowest, bottom) : bottom;
        }
    });
    return lowest;
}

// A pop-up that opened after the notice, anywhere in its scene: the player has turned to it.
bool popUpOpenedSince(const engine::Node& notice) {
    return anyOpenPopUp(treeRoot(notice),
                        [&notice](const engine::Node& popUp) { return popUp.arrival() > notice.arrival(); });
}

// While the notice fades, a pop-up opened after it ends it: drawn above the pop-ups open when
// it appeared, it would otherwise cover the one the player opened next.
void endUnderNewPopUps(engine::Node* page, engine::Label* label) {
    label->schedule(
        [page, label](float) {
            if (label->getOpacity() == 0) return label->unschedule(kPopUpWatch);
            if (!popUpOpenedSince(*label)) return;
            while (engine::Node* notice = page->getChildByName(kNoticeName))
                page->removeChild(notice, true);
        },
        0, kPopUpWatch);
}

} // namespace

void showFadingNotice(engine::Node* page, const std::string& text, engine::Color3B color) {
    // One notice a page: stacked backgrounds would add up to a shade that hides the page.
    while (engine::Node* old = page->getChildByName(kNoticeName))
        page->removeChild(old, true);
    auto background = engine::Sprite::create("tipbg.png");
    engine::RefPtr<engine::Label> label = engine::Label::create(text, "Arial", 32);
    label->setColor(color);
    // A notice that another part of the scene shows still fading (a failed save's, the page
    // beneath's) keeps its place and stays readable: the new one queues below it.
    const float centre = engine::Director::instance().getWinSize().height / 2;
    float y = centre;
    if (const std::optional<float> lowest = lowestOtherNotice(*page)) {
        const float half = std::max(background->getContentSize().height, label->getContentSize().height) / 2;
        const float worldCentre = page->convertToWorldSpace({0, centre}).y;
        y = centre + std::min(0.0f, *lowest - kQueueGap - half - worldCentre);
    }
    addFading(page, background, kBackgroundZOrder, y);
    addFading(page, label, kTextZOrder, y);
    endUnderNewPopUps(page, label.get());
}

void showRefusal(engine::Node* page, const std::string& text, engine::Color3B color) {
    engine::AudioEngine::instance().playEffect(kRefusalSound);
    showFadingNotice(page, text, color);
}

bool showOnRunningScene(const std::string& text) {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (scene) showFadingNotice(scene, text);
    return scene != nullptr;
}

void showWaitingNotices(engine::Node* scene) {
    std::string lines;
    for (const std::string& text : GameData::shareGameData()->takeWaitingNotices())
        lines += (lines.empty() ? "" : "\n") + text;
    if (!lines.empty()) showFadingNotice(scene, lines);
}
