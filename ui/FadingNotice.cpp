#include "ui/FadingNotice.h"

#include "core/GameData.h"

#include "engine/scene/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/FadeOut.h"

namespace {

constexpr float kFadeSeconds = 2.0f;
const char* const kRefusalSound = "refuse.mp3";
// Above every button and pop-up of a page (menus sit at 2, pop-ups at 10).
constexpr int kBackgroundZOrder = 99;
constexpr int kTextZOrder = 100;
constexpr const char* kNoticeName = "fadingnotice";

void addFading(engine::Node* page, const engine::RefPtr<engine::Node>& node, int zOrder) {
    const engine::Size win = engine::Director::instance().getWinSize();
    node->setPosition(win.width / 2, win.height / 2);
    node->setName(kNoticeName);
    page->addChild(node, zOrder);
    node->runAction(engine::FadeOut::create(kFadeSeconds));
}

} // namespace

void showFadingNotice(engine::Node* page, const std::string& text, engine::Color3B color) {
    // One notice at a time: stacked backgrounds would add up to a shade that hides the page.
    while (engine::Node* old = page->getChildByName(kNoticeName))
        page->removeChild(old, true);
    addFading(page, engine::Sprite::create("tipbg.png"), kBackgroundZOrder);
    engine::RefPtr<engine::Label> label = engine::Label::create(text, "Arial", 32);
    label->setColor(color);
    addFading(page, label, kTextZOrder);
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
