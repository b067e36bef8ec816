#pragma once

#include "engine/base/Geometry.h"

#include <string>

namespace engine {
class Node;
}

/// The standard refusal or confirmation: "tipbg.png" under a text at the window centre, both
/// fading out over 2 s and left on the page, above its buttons and pop-ups. It replaces the
/// page's earlier notice, and queues below one still fading elsewhere in the scene.
void showFadingNotice(engine::Node* page, const std::string& text, engine::Color3B color = engine::kRed);
/// A refused action: the standard notice with the refusal sound beside it.
void showRefusal(engine::Node* page, const std::string& text, engine::Color3B color = engine::kRed);
/// A fading notice on the running scene; false when no scene runs. The game shows the player
/// data's notices with it (GameData::setNoticeShower).
bool showOnRunningScene(const std::string& text);
/// Shows on the scene the player data's notices that waited for one, as one notice of every line
/// (a second notice would replace the first).
void showWaitingNotices(engine::Node* scene);
