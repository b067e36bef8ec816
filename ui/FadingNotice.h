#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Node;
}

/// The standard refusal or confirmation: "tipbg.png" under a text at the window centre, both
/// fading out over 2 s and left on the page, above its buttons and pop-ups. It replaces the
/// page's earlier notice.
void showFadingNotice(engine::Node* page, const std::string& text, engine::Color3B color = engine::kRed);
/// A refused action: the standard notice with the refusal sound beside it.
void showRefusal(engine::Node* page, const std::string& text, engine::Color3B color = engine::kRed);
