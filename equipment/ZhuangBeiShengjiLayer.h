#pragma once

#include "core/ZhuangBeiType.h"
#include "engine/scene/Layer.h"

/// The level-up page of one equipment item.
class ZhuangBeiShengjiLayer : public engine::Layer {
public:
    using Layer::init;
    bool init(ZhuangBeiType item);
};
