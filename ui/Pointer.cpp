#include "ui/Pointer.h"

#include <cmath>
#include <numbers>

namespace {
constexpr float kBobHeight = 8;
constexpr float kBobSeconds = 0.6f;
// It bobs twice as it appears, then rests: it draws the eye without asking for it forever.
constexpr int kBobs = 2;
} // namespace

engine::RefPtr<engine::Sprite> addPointer(engine::Node& parent, engine::Vec2 tip, int zOrder,
                                          PointerDirection direction) {
    const bool right = direction == PointerDirection::Right;
    auto pointer = engine::Sprite::create(right ? "pointer2.png" : "pointer.png");
    pointer->setAnchorPoint(right ? engine::Vec2(1, 0.5f) : engine::Vec2(0.5f, 0));
    pointer->setPosition(tip);
    const engine::Vec2 back = right ? engine::Vec2(-1, 0) : engine::Vec2(0, 1);
    parent.addChild(pointer, zOrder, kPointerTag);
    engine::Sprite* self = pointer.get();
    // The timer belongs to the pointer, so it goes with it.
    pointer->schedule(
        [self, tip, back, elapsed = 0.0](float dt) mutable {
            elapsed += dt;
            if (elapsed >= kBobs * kBobSeconds) {
                self->setPosition(tip);
                self->unschedule("bob");
                return;
            }
            const double phase = std::sin(elapsed / kBobSeconds * std::numbers::pi);
            self->setPosition(tip + back * float(kBobHeight * std::fabs(phase)));
        },
        0, "bob");
    return pointer;
}
