/*
 * Checks a tap point against the screen first, then against the clipping ancestors from the parent
 * up to the root; the first failure supplies the message.
 */
#include "hosts/desktop/TapTarget.h"

#include "engine/scene/Node.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TableView.h"

#include <cstdio>

namespace {

bool clipsChildren(const engine::Node& node) {
    // A Layout counts only while its clipping is enabled, a TableView in any case.
    if (auto* layout = dynamic_cast<const engine::ui::Layout*>(&node)) return layout->isClippingEnabled();
    return dynamic_cast<const engine::ui::TableView*>(&node) != nullptr;
}

std::string point(engine::Vec2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", double(p.x), double(p.y));
    return text;
}

} // namespace

std::optional<std::string> tapProblem(const engine::Node& node, engine::Vec2 centre, engine::Size screen) {
    if (!engine::Rect(0, 0, screen.width, screen.height).containsPoint(centre))
        return "its centre " + point(centre) + " lies outside the screen";
    // Starts at the parent, because a node's own clip limits its children, not the node itself.
    for (const engine::Node* up = node.getParent(); up; up = up->getParent())
        if (clipsChildren(*up) && !up->worldBoundingBox().containsPoint(centre))
            return "its centre " + point(centre) + " lies outside the clip of the scroll view that holds it";
    return std::nullopt;
}
