#pragma once

#include "engine/scene/ModalLayer.h"

#include <string>

/// A notice: a text over a panel with an OK button that clears it.
class TipWindows : public engine::ModalLayer {
public:
    using Layer::init;
    /// Builds the panel, the text and the OK button.
    bool init(const std::string& text);
    /// Posts "battle", then removes everything the notice shows; the empty layer stays.
    void nextCallback(engine::Node* sender);
};
