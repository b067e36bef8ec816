#pragma once

#include "engine/scene/Layer.h"

/// A pop-up page that keeps touches from the page beneath it: it claims and swallows every touch
/// at priority 0, after its own widgets and menus (which register later, or lower) were asked.
class PopupLayer : public engine::Layer {
public:
    bool init() override;
    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
};
