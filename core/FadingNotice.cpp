/*
 * Shows a message in the middle of the window as two separate children of the page, a background
 * picture and a text label, which fade out together. A refusal plays a sound first.
 */
#include "core/FadingNotice.h"

#include "engine/scene/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/actions/FadeOut.h"

namespace {

constexpr float kFadeSeconds = 2.0f;
const char* const kRefusalSound = "refuse.mp3";

void addFading(engine::Node* page, const engine::RefPtr<engine::Node>& node, int zOrder) {
    const engine::Size win = engine::Director::instance().getWinSize();
    node->setPosition(win.width / 2, win.height / 2);
    page->addChild(node, zOrder);
    node->runAction(engine::FadeOut::create(kFadeSeconds));
}

} // namespace

void showFadingNotice(engine::Node* page, const std::string& text, engine::Color3B color) {
    addFading(page, engine::Sprite::create("tipbg.png"), 1);
    engine::RefPtr<engine::Label> label = engine::Label::create(text, "Arial", 32);
    label->setColor(color);
    // Both nodes share the same centre, so the higher z order, 100 against 1, keeps the text in
    // front of its background.
    addFading(page, label, 100);
}

void showRefusal(engine::Node* page, const std::string& text, engine::Color3B color) {
    engine::AudioEngine::instance().playEffect(kRefusalSound);
    showFadingNotice(page, text, color);
}
