#pragma once

#include "engine/base/JsonValue.h"

#include <string>

class NotificationTimes;

namespace engine {
class Node;
}

/// The automation's picture of the game as JSON: the engine's records and the scene as a tree.
namespace SceneDump {

/// The node and its subtree: class, tag, name, z, x, y, box, scale, rotation, visible,
/// opacity, image, text, color, fontSize, children in drawing order.
engine::JsonValue nodeTree(const engine::Node& node);

/// Everything: frame, time, frameSize, designSize, music, sounds, notifications, missing, scene.
engine::JsonValue capture(const NotificationTimes& times);

/// Writes capture() as one line of JSON; false when the file cannot be written.
bool write(const std::string& path, const NotificationTimes& times);

} // namespace SceneDump
