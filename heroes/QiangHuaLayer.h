#pragma once

#include "core/HeroType.h"
#include "engine/scene/Layer.h"

/// The strengthening page of one card.
class QiangHuaLayer : public engine::Layer {
public:
    using Layer::init;
    bool init(HeroType card);
};
