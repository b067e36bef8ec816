#pragma once

#include "engine/ui/Layout.h"

#include <vector>

namespace engine::ui {

/// The inner container of a ScrollView. It draws only the children whose box (with their
/// descendants' boxes) meets the view, so rows far outside cost neither drawing nor text
/// rendering, and finds them through an index sorted along the scroll axis, so neither a frame
/// nor a touch walks every child. The index is rebuilt after a child is added, removed or moved; a grandchild
/// moved later is judged by where it was then.
class ScrollContent : public Layout {
public:
    static RefPtr<ScrollContent> create();

    /// Index along x instead of y (horizontal scrolling).
    void setHorizontal(bool horizontal);
    void visit(DrawList& list, const AffineTransform& parentWorld, uint8_t parentOpacity) override;

    /// The children that meet the view, in drawing order; valid until the children change.
    /// Drawing and hit testing look only at these.
    const std::vector<Node*>& childrenInView();

private:
    struct Entry {
        float low, high; ///< the extent along the scroll axis, in this node's coordinates
        Rect box;
        Node* child;
    };
    void rebuildIndex();
    /// The part of this container that the scroll view shows, in this container's coordinates.
    Rect viewInContent() const;

    bool m_horizontal = false;
    std::vector<Entry> m_index; ///< sorted by low
    float m_longest = 0;        ///< the longest extent in the index
    std::vector<Node*> m_inView;
};

} // namespace engine::ui
