#pragma once

#include "engine/scene/Layer.h"

/// The world map page: the three map modes of the campaign.
class GameMapLayer : public engine::Layer {};
