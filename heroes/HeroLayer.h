#pragma once

#include "engine/scene/Layer.h"

/// The hero page: the team's cards with their stats and equipment.
class HeroLayer : public engine::Layer {};
