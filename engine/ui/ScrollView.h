#pragma once

#include "engine/ui/Fling.h"
#include "engine/ui/Glide.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollContent.h"
#include "engine/ui/ScrollDirection.h"

#include <functional>

namespace engine::ui {

/// A panel whose children sit on an inner container, at least as large as the view, that the
/// player drags. Children are placed in the inner container's coordinates; the inner container
/// starts with its top edge on the view's top edge. Clips to its size, and draws only the children
/// that meet the view (ScrollContent). Anchor (0, 0).
class ScrollView : public Layout {
public:
    using Direction = ScrollDirection;

    static RefPtr<ScrollView> create();
    bool init() override;

    void setDirection(Direction direction);
    Direction getDirection() const { return m_direction; }
    /// With bounce the content may be dragged past its edges and springs back on release.
    void setBounceEnabled(bool enabled) { m_bounce = enabled; }
    bool isBounceEnabled() const { return m_bounce; }
    /// Grown to the view's size where smaller; puts the inner container back at the top left.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    Layout* getInnerContainer() const { return m_inner.get(); }
    /// Called whenever the inner container has moved (a drag, a fling, a spring, a new size), so
    /// a list can place the rows that came into view before the frame is drawn.
    void setScrollListener(std::function<void()> listener) { m_scrolled = std::move(listener); }

    // The child operations work on the inner container.
    template <class... Args> void addChild(Args&&... args) { m_inner->addChild(std::forward<Args>(args)...); }
    template <class... Args> void removeChild(Args&&... args) {
        m_inner->removeChild(std::forward<Args>(args)...);
    }
    template <class... Args> void removeChildByTag(Args&&... args) {
        m_inner->removeChildByTag(std::forward<Args>(args)...);
    }
    void removeAllChildren(bool cleanup = true) { m_inner->removeAllChildren(cleanup); }
    Node* getChildByTag(int tag) const { return m_inner->getChildByTag(tag); }
    Node* getChildByName(const std::string& name) const { return m_inner->getChildByName(name); }
    const std::vector<Ptr>& getChildren() const { return m_inner->getChildren(); }

    void setContentSize(Size size) override;
    void touchBegan(Vec2 world) override;
    void touchMoved(Vec2 world) override;
    void touchEnded(Vec2 world) override;
    void touchCancelled() override;
    bool takesOverDrags() const override { return true; }
    /// Coasts on after a flick, then springs back after a bounce.
    void update(float dt) override;

private:
    /// Where the inner container may rest: x in [min.x, 0], y in [min.y, 0].
    Vec2 minInnerPosition() const;
    Vec2 clampedPosition(Vec2 position) const;
    /// Where a drag or a fling may take the inner container: past the edges by a quarter of the
    /// view with bounce, else not at all.
    Vec2 limitedPosition(Vec2 position) const;
    void coast(float dt);
    void springBack();
    void moveInner(Vec2 position);

    RefPtr<ScrollContent> m_inner;
    Size m_requestedInnerSize;
    Direction m_direction = Direction::Vertical;
    bool m_bounce = false;
    Vec2 m_lastTouch;
    Glide m_spring;
    Fling m_fling;
    std::function<void()> m_scrolled;
};

} // namespace engine::ui
