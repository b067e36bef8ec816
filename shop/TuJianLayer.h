#pragma once

#include "engine/scene/Layer.h"

/// The hero handbook: every catalogue hero of both groups.
class TuJianLayer : public engine::Layer {};
