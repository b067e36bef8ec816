#pragma once

#include <functional>

namespace engine {
class Node;
}

/// Closes a page of the bottom menu from its own close or OK button. The main scene, while it
/// shows, brings the home page back instead (as the back key does), so closing a page never
/// leaves the player on the bare background; without it the page just removes itself.
void closePage(engine::Node& page);
/// The main scene's way to close a page (empty: none).
void setPageCloser(std::function<void(engine::Node&)> closer);
