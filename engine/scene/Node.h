#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Action;
class DrawList;

/// Tag of a node that has none.
inline constexpr int kNoTag = -1;

/// The element of the scene tree. A node belongs to its parent: the parent's child list holds a
/// handle to it. Removing a node with clean-up stops its actions and timers, and those of its
/// descendants. While the engine calls one of a node's callbacks it keeps the node alive (a touch
/// handler its ancestors too), so a callback may remove its own node or the page that owns it.
class Node : public Ref {
public:
    using Ptr = RefPtr<Node>;

    Node();
    ~Node() override;

    /// Builds the node; subclasses override and call the base. Returns false on failure.
    virtual bool init() { return true; }

    // --- geometry -------------------------------------------------------------------------
    void setPosition(Vec2 p) {
        m_position = p;
        transformChanged();
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    /// Anchor point in fractions of the content size; (0.5, 0.5) is the centre.
    virtual void setAnchorPoint(Vec2 a) {
        m_anchor = a;
        transformChanged();
    }
    Vec2 getAnchorPoint() const { return m_anchor; }
    Vec2 getAnchorPointInPoints() const {
        return {m_anchor.x * m_contentSize.width, m_anchor.y * m_contentSize.height};
    }
    /// The node's own size before scaling (an image's, a label's text box, the window for layers).
    virtual void setContentSize(Size s) {
        m_contentSize = s;
        transformChanged();
    }
    const Size& getContentSize() const { return m_contentSize; }
    /// Scale factors along x and y (1 = natural size); setScale sets both.
    void setScale(float s) {
        setScaleX(s);
        setScaleY(s);
    }
    void setScaleX(float s) {
        m_scaleX = s;
        transformChanged();
    }
    void setScaleY(float s) {
        m_scaleY = s;
        transformChanged();
    }
    /// Meaningful only when both scales are equal; returns the x scale.
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }
    /// Clockwise, in degrees.
    void setRotation(float degrees) {
        m_rotation = degrees;
        transformChanged();
    }
    float getRotation() const { return m_rotation; }
    /// When false, the anchor point does not move the node's content (layers and scenes).
    void setIgnoreAnchorPointForPosition(bool ignore) {
        m_ignoreAnchor = ignore;
        transformChanged();
    }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchor; }

    /// Parent space ← node space.
    AffineTransform nodeToParentTransform() const;
    /// World (design) space ← node space.
    AffineTransform nodeToWorldTransform() const;
    /// A point of this node's space in world (design) coordinates, and back.
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    /// Content rectangle in the parent's coordinates.
    Rect boundingBox() const;
    /// Content rectangle in world coordinates.
    Rect worldBoundingBox() const;

    // --- appearance ---------------------------------------------------------------------
    void setVisible(bool v) { m_visible = v; }
    bool isVisible() const { return m_visible; }
    /// 0 (transparent) to 255 (opaque); multiplies with the parents' opacity when drawn.
    virtual void setOpacity(uint8_t o) { m_opacity = o; }
    uint8_t getOpacity() const { return m_opacity; }
    virtual void setColor(Color3B c) { m_color = c; }
    Color3B getColor() const { return m_color; }

    // --- identity -----------------------------------------------------------------------
    /// A number the game looks the node up by (kNoTag for none); tags need not be unique.
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    /// A text the game looks the node up by (widgets use it too).
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& getName() const { return m_name; }
    int getZOrder() const { return m_zOrder; }
    /// Changes the z-order; the parent re-sorts its children before the next draw.
    void setZOrder(int z);

    // --- tree ---------------------------------------------------------------------------
    /// Makes the node a child (owned by this node from now on) with its own z-order and tag, or
    /// the given ones; it enters at once when this node is in the running scene. A node that
    /// already has a parent is refused with a diagnostic line.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    void addChild(const Ptr& child, int zOrder = 0) { addChild(child.get(), zOrder); }
    void addChild(const Ptr& child, int zOrder, int tag) { addChild(child.get(), zOrder, tag); }
    /// Removes the first child (in arrival order) with the tag, if any.
    void removeChildByTag(int tag, bool cleanup = true);
    /// Takes the child out (it exits first); with cleanup its subtree's actions and timers stop.
    /// The child is released unless a handle elsewhere still holds it.
    void removeChild(Node* child, bool cleanup = true);
    /// Removes every child as removeChild does; safe from a child's own callback or onExit.
    void removeAllChildren(bool cleanup = true);
    /// Removes this node from its parent, if it has one.
    void removeFromParent(bool cleanup = true);
    /// First child with the tag, or null.
    Node* getChildByTag(int tag) const;
    /// First child with the name, or null.
    Node* getChildByName(const std::string& name) const;
    Node* getParent() const { return m_parent; }
    /// Children in drawing order: by z-order, then by order of arrival.
    const std::vector<Ptr>& getChildren() const;
    size_t getChildrenCount() const { return m_children.size(); }
    /// Rank among all nodes ever added as a child: later additions have higher ranks.
    uint64_t arrival() const { return m_arrival; }
    /// True between onEnter and onExit: the node is part of the running scene.
    bool isRunning() const { return m_running; }

    /// Called when the node joins the running scene (after its parent's). Overrides call the base.
    virtual void onEnter();
    /// Called when the node leaves the running scene. Overrides call the base.
    virtual void onExit();
    /// Stops the node's actions and timers and those of its children.
    virtual void cleanup();

    // --- actions and timers ---------------------------------------------------------------
    /// Starts an action on this node; returns it.
    Action* runAction(const RefPtr<Action>& action);
    /// Stops the actions where they are (no final step).
    void stopAllActions();
    void stopAction(Action* action);
    /// Actions started and not yet done or stopped.
    size_t numberOfRunningActions() const;

    /// Calls update(dt) every frame, after the actions of the frame.
    void scheduleUpdate();
    /// Stops the per-frame update (also from inside it).
    void unscheduleUpdate();
    /// Per-frame update; does nothing by default.
    virtual void update(float dt);
    /// Calls fn every interval seconds (0 = every frame), after the per-frame updates; the key
    /// names the timer for unschedule. Scheduling the same key again changes its interval.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    /// Stops the timer with the key (also from inside its own function), or all of the node's.
    void unschedule(const std::string& key);
    void unscheduleAllTimers();

    // --- drawing and inspection ----------------------------------------------------------------
    /// Draws the node itself (not its children) with the given world transform and opacity.
    virtual void draw(DrawList& list, const AffineTransform& world, uint8_t opacity);
    /// Draws the node and its children in order; invisible nodes cost nothing.
    virtual void visit(DrawList& list, const AffineTransform& parentWorld, uint8_t parentOpacity);
    /// The file or frame name the node shows, for inspection (dump); empty for none.
    virtual std::string displayedImage() const { return {}; }
    /// A label's text or a button's title, for inspection; empty optional for none.
    virtual std::optional<std::string> displayedText() const { return std::nullopt; }
    /// Font size of a label or a button title, for inspection; 0 for none.
    virtual float displayedFontSize() const { return 0; }

protected:
    void sortChildrenIfNeeded() const;
    /// The transform must be computed again, and the parent learns that a child moved.
    void transformChanged() {
        m_transformDirty = true;
        if (m_parent) m_parent->m_childrenMoved = true;
    }

    Vec2 m_position;
    Vec2 m_anchor;
    Size m_contentSize;
    float m_scaleX = 1, m_scaleY = 1, m_rotation = 0;
    bool m_ignoreAnchor = false;
    bool m_visible = true;
    uint8_t m_opacity = 255;
    Color3B m_color = kWhite;
    int m_tag = kNoTag;
    int m_zOrder = 0;
    std::string m_name;

    Node* m_parent = nullptr;
    mutable std::vector<Ptr> m_children;
    mutable bool m_childrenDirty = false;
    /// Set when a child is added, removed or moved (position, size, anchor, scale, turn); only
    /// containers that keep an index of their children's places read and clear it.
    bool m_childrenMoved = false;
    uint64_t m_arrival = 0;
    bool m_running = false;
    /// Set once the node has used the scheduler, so that destruction only then unregisters it.
    bool m_hasScheduled = false;
    mutable bool m_transformDirty = true;
    mutable AffineTransform m_transform;
};

/// Creates a node of type T, runs its init() with the arguments and returns it; empty when init
/// fails. Use for every engine and game node.
template <class T, class... Args> RefPtr<T> create(Args&&... args) {
    RefPtr<T> node = makeRef<T>();
    if (!node->init(std::forward<Args>(args)...)) return nullptr;
    return node;
}

} // namespace engine
