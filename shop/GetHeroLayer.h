#pragma once

#include "core/HeroType.h"
#include "engine/scene/ModalLayer.h"

/// The recruit pop-up: the card just drawn, its frame and name, over the shop. Modal: the shop's
/// buttons under it take no taps while it shows.
class GetHeroLayer : public engine::ModalLayer {
public:
    /// The background, a full-screen picture.
    static constexpr const char* kGround = "herolistbg.png";
    using Layer::init;
    bool init(HeroType card);
    void close(engine::Node* sender);
};
