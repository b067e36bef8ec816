#pragma once

#include "engine/scene/Layer.h"

namespace engine {

/// A layer opened over others (a pop-up) that keeps every touch from the layers beneath it: it
/// claims and swallows each one at priority 0, after its own children were asked (they register
/// after it at the same priority, or at a lower number). Touches are on from construction; a
/// layer that turns them off lets touches through again.
class ModalLayer : public Layer {
public:
    ModalLayer();
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
};

} // namespace engine
