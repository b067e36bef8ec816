#pragma once

#include "engine/scene/Layer.h"

/// The treasure screen: a scrolling list of ten rows, each a strip with two buttons that do
/// nothing yet. Nothing opens it.
class BaoWuLayer : public engine::Layer {
public:
    bool init() override;
};
