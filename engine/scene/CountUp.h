#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Node;

/// How long a label counts to its new value, and how long the change floats beside it.
inline constexpr float kCountUpSeconds = 0.5f;
inline constexpr float kCountUpFloatSeconds = 1.0f;
/// The tag of the floating "+N" / "-N", a sibling of the label.
inline constexpr int kCountUpFloatTag = 7301;

/// Shows a number the player earned or spent: the label's text, set through `show`, counts from
/// `from` to `to` within kCountUpSeconds (a new count on the same label takes over from the
/// running one), and a "+N" (or "-N") beside the label (right of it, or left where the window
/// ends) floats up and fades out unless `floats`
/// is false (a label that names the gain itself). Nothing moves when the two are equal; a label
/// without a parent counts but floats nothing.
void countUp(Node& label, int64_t from, int64_t to, std::function<void(int64_t)> show, bool floats = true);

/// Only the floating "+N" (or "-N") beside a label whose text changed at once.
void floatChange(Node& label, int64_t delta);

} // namespace engine
