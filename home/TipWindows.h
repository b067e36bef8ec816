#pragma once

#include "engine/scene/ModalLayer.h"

#include <string>
#include <vector>

/// A notice: a text over a panel with an OK button that clears it.
class TipWindows : public engine::ModalLayer {
public:
    using Layer::init;
    /// Builds the panel, the text and the OK button.
    bool init(const std::string& text);
    /// What its first frame draws, for the player's cards and items now (texts aside): the page
    /// that opens it makes them ready from the press of its button.
    static std::vector<std::string> firstPictures();
    /// Posts "battle", then removes everything the notice shows; the empty layer stays.
    void nextCallback(engine::Node* sender);
};
