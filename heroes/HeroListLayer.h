#pragma once

#include "core/HeroType.h"
#include "core/ZhuangBeiType.h"
#include "engine/scene/Layer.h"

/// The card picker: change, add and level-up modes.
class HeroListLayer : public engine::Layer {
public:
    using Layer::init;
    bool init(HeroType card, int mode);
};
