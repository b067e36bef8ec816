/*
 * Finds and draws only the children that meet the visible part of the container. rebuildIndex()
 * records the children's boxes, sorted by their start along the scroll axis; childrenInView()
 * searches that index and puts the hits back in drawing order for visit(). The index is rebuilt on
 * the first query after m_childrenMoved is set, while the visible part is worked out anew at each
 * query, so scrolling alone needs no rebuild.
 */
#include "engine/ui/ScrollContent.h"

#include <algorithm>

namespace engine::ui {
namespace {

/// The node's box with those of all its descendants, in the coordinates that toParent maps into.
Rect subtreeBox(const Node& node, const AffineTransform& toParent) {
    const Size size = node.getContentSize();
    Rect box = toParent.applyToRect({0, 0, size.width, size.height});
    for (const auto& child : node.getChildren()) {
        const Rect inner = subtreeBox(*child, toParent.concat(child->nodeToParentTransform()));
        const float x0 = std::min(box.minX(), inner.minX()), y0 = std::min(box.minY(), inner.minY());
        const float x1 = std::max(box.maxX(), inner.maxX()), y1 = std::max(box.maxY(), inner.maxY());
        box = Rect(x0, y0, x1 - x0, y1 - y0);
    }
    return box;
}

} // namespace

RefPtr<ScrollContent> ScrollContent::create() { return engine::create<ScrollContent>(); }

void ScrollContent::setHorizontal(bool horizontal) {
    m_horizontal = horizontal;
    // The recorded extents may belong to the other axis now.
    m_childrenMoved = true;
}

void ScrollContent::rebuildIndex() {
    m_index.clear();
    m_longest = 0;
    for (const auto& child : m_children) {
        const Rect box = subtreeBox(*child, child->nodeToParentTransform());
        const float low = m_horizontal ? box.minX() : box.minY();
        const float high = m_horizontal ? box.maxX() : box.maxY();
        m_index.push_back({low, high, box, child.get()});
        m_longest = std::max(m_longest, high - low);
    }
    std::sort(m_index.begin(), m_index.end(), [](const Entry& l, const Entry& r) { return l.low < r.low; });
    m_childrenMoved = false;
}

Rect ScrollContent::viewInContent() const {
    const Node* view = getParent();
    if (!view) return {0, 0, getContentSize().width, getContentSize().height};
    const Size size = view->getContentSize();
    // Undoes the container's own transform: with a 200 high view and the unscaled container at y =
    // -600, the part shown runs from y = 600 to 800.
    return nodeToParentTransform().inverted().applyToRect({0, 0, size.width, size.height});
}

const std::vector<Node*>& ScrollContent::childrenInView() {
    if (m_childrenMoved) rebuildIndex();
    m_inView.clear();
    const Rect view = viewInContent();
    const float viewLow = m_horizontal ? view.minX() : view.minY();
    const float viewHigh = m_horizontal ? view.maxX() : view.maxY();
    // No child is longer than m_longest, so one that starts before viewLow - m_longest ends before
    // the view: with viewLow 600 and a longest extent of 50 the search starts at 550.
    auto it = std::lower_bound(m_index.begin(), m_index.end(), viewLow - m_longest,
                               [](const Entry& e, float low) { return e.low < low; });
    for (; it != m_index.end() && it->low <= viewHigh; ++it)
        if (it->high >= viewLow && it->box.intersectsRect(view)) m_inView.push_back(it->child);
    // The index runs by position, but overlapping children must be drawn by z order and then by
    // arrival.
    std::sort(m_inView.begin(), m_inView.end(), [](const Node* l, const Node* r) {
        return l->getZOrder() != r->getZOrder() ? l->getZOrder() < r->getZOrder()
                                                : l->arrival() < r->arrival();
    });
    return m_inView;
}

void ScrollContent::visit(DrawList& list, const AffineTransform& parentWorld, uint8_t parentOpacity) {
    if (!isVisible()) return;
    const auto opacity = uint8_t(unsigned(parentOpacity) * getOpacity() / 255);
    if (opacity == 0) return;
    const AffineTransform world = parentWorld.concat(nodeToParentTransform());
    // Refers to m_inView itself, so childrenInView() must not be called again on this node while
    // the loops below run.
    const std::vector<Node*>& shown = childrenInView();
    size_t i = 0;
    for (; i < shown.size() && shown[i]->getZOrder() < 0; ++i)
        shown[i]->visit(list, world, opacity);
    draw(list, world, opacity);
    for (; i < shown.size(); ++i)
        shown[i]->visit(list, world, opacity);
}

} // namespace engine::ui
