#include "engine/scene/CountUp.h"

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/actions/CallFuncN.h"
#include "engine/scene/actions/DelayTime.h"
#include "engine/scene/actions/FadeOut.h"
#include "engine/scene/actions/MoveTo.h"
#include "engine/scene/actions/Sequence.h"

#include <cmath>
#include <string>

namespace engine {
namespace {

const char* const kTimerKey = "count-up";
constexpr float kFloatFontSize = 28;
constexpr float kFloatGap = 8;
constexpr float kFloatRise = 48;
constexpr Color3B kGain{30, 150, 40};
constexpr Color3B kLoss{210, 40, 30};

// The change floating beside a label, and which label it belongs to: held, so that a label made
// anew where a removed one lay in memory is never taken for it.
class RisingChange : public Label {
public:
    RefPtr<Node> label;
    int64_t delta = 0;
};

} // namespace

void floatChange(Node& label, int64_t delta) {
    Node* parent = label.getParent();
    if (!parent) return;
    // Changes in quick succession (taps on one button) float as one, their sum: two floats one
    // over the other would blur into neither.
    RefPtr<Node> earlier;
    for (const auto& child : parent->getChildren())
        if (auto* rising = dynamic_cast<RisingChange*>(child.get());
            rising && rising->label.get() == &label) {
            delta += rising->delta;
            earlier = child;
        }
    if (earlier) earlier->removeFromParent();
    if (delta == 0) return;
    const std::string text = (delta > 0 ? "+" : "-") + std::to_string(delta > 0 ? delta : -delta);
    RefPtr<RisingChange> change = makeRef<RisingChange>();
    change->label = RefPtr<Node>(&label);
    change->delta = delta;
    change->setFontSize(kFloatFontSize);
    change->setString(text);
    change->setColor(delta > 0 ? kGain : kLoss);
    const Rect box = label.boundingBox();
    // Right of the label, or left of it when the right would leave the window.
    const float room = Director::instance().getWinSize().width - label.worldBoundingBox().maxX();
    const bool right = room >= kFloatGap + change->getContentSize().width;
    change->setAnchorPoint({right ? 0.0f : 1.0f, 0.5f});
    const Vec2 start(right ? box.maxX() + kFloatGap : box.minX() - kFloatGap, box.midY());
    change->setPosition(start);
    parent->addChild(change, label.getZOrder() + 1, kCountUpFloatTag);
    change->runAction(MoveTo::create(kCountUpFloatSeconds, {start.x, start.y + kFloatRise}));
    change->runAction(Sequence::create({DelayTime::create(kCountUpFloatSeconds * 0.4f),
                                        FadeOut::create(kCountUpFloatSeconds * 0.6f),
                                        CallFuncN::create([](Node* node) { node->removeFromParent(); })}));
}

void countUp(Node& label, int64_t from, int64_t to, std::function<void(int64_t)> show, bool floats) {
    if (!show) return;
    if (from == to) {
        label.unschedule(kTimerKey);
        show(to);
        return;
    }
    show(from);
    if (floats) floatChange(label, to - from);
    // The timer belongs to the label, so it ends with it.
    label.schedule(
        [&label, from, to, show = std::move(show), elapsed = 0.0](float dt) mutable {
            elapsed += dt;
            const double t = std::min(1.0, elapsed / kCountUpSeconds);
            // Fast at first, settling on the value: the eye reads the end.
            const double eased = 1 - (1 - t) * (1 - t);
            show(t >= 1 ? to : from + int64_t(std::llround(double(to - from) * eased)));
            if (t >= 1) label.unschedule(kTimerKey);
        },
        0, kTimerKey);
}

} // namespace engine
