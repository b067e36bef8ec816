#pragma once

namespace engine {
class Node;
}

/// The tag of a button's badge.
inline constexpr int kBadgeTag = 7501;

/// Shows or hides the small red dot ("reddot.png") at the upper right corner of a button that
/// leads to something the player can claim.
void setBadge(engine::Node& button, bool shown);
