#pragma once

#include "engine/scene/Layer.h"

/// The recruitment shop: hero cards for the premium currency.
class shopLayer : public engine::Layer {};
