#pragma once

#include "core/HeroType.h"
#include "engine/scene/Layer.h"

/// The level-up page of one card.
class ShengJiLayer : public engine::Layer {
public:
    using Layer::init;
    bool init(HeroType card);
};
