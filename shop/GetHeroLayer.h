#pragma once

#include "core/HeroType.h"
#include "engine/scene/Layer.h"

/// The recruit pop-up: the card just drawn, its frame and name, over the shop.
class GetHeroLayer : public engine::Layer {
public:
    using Layer::init;
    bool init(HeroType card);
    void close(engine::Node* sender);
};
