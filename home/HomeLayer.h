#pragma once

#include "engine/scene/Layer.h"

/// The home page: level, experience, balances, allowance and rewards.
class HomeLayer : public engine::Layer {};
