#include "ui/Pointer.h"

#include <cmath>
#include <numbers>

namespace {
constexpr float kBobHeight = 8;
constexpr float kBobSeconds = 0.6f;
// It bobs twice as it appears, then rests: it draws the eye without asking for it forever.
constexpr int kBobs = 2;
} // namespace

engine::RefPtr<engine::Sprite> addPointer(engine::Node& parent, engine::Vec2 tip, int zOrder) {
    auto pointer = engine::Sprite::create("pointer.png");
    pointer->setAnchorPoint({0.5f, 0});
    pointer->setPosition(tip);
    parent.addChild(pointer, zOrder, kPointerTag);
    engine::Sprite* self = pointer.get();
    // The timer belongs to the pointer, so it goes with it.
    pointer->schedule(
        [self, tip, elapsed = 0.0](float dt) mutable {
            elapsed += dt;
            if (elapsed >= kBobs * kBobSeconds) {
                self->setPosition(tip);
                self->unschedule("bob");
                return;
            }
            const double phase = std::sin(elapsed / kBobSeconds * std::numbers::pi);
            self->setPosition(tip.x, tip.y + float(kBobHeight * std::fabs(phase)));
        },
        0, "bob");
    return pointer;
}
