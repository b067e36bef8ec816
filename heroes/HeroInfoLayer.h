#pragma once

#include "core/HeroType.h"
#include "engine/scene/Layer.h"

/// The details sheet of one card.
class HeroInfoLayer : public engine::Layer {
public:
    using Layer::init;
    bool init(HeroType card);
};
