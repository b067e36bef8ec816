#pragma once

#include "engine/scene/Layer.h"

/// The team formation page: the six slots of the player's team.
class GroupLayer : public engine::Layer {};
