#pragma once

#include "core/HeroType.h"
#include "core/ZhuangBeiType.h"
#include "engine/scene/Layer.h"

/// The equipment list of a card's slot, or of every item in level-up mode.
class ZhuangBeiListLayer : public engine::Layer {
public:
    using Layer::init;
    bool init(HeroType card, int slot, ZhuangBeiType item);
};
