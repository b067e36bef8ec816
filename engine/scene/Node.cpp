/*
 * Implements the scene tree: transforms, child ownership, entering and leaving the running scene,
 * and drawing. A parent holds counted references to its children, while the link back is a plain
 * pointer cleared on detaching. Child order and the local transform are worked out lazily behind
 * dirty flags. Actions and timers live with the Director's scheduler, and m_hasScheduled lets
 * nodes that never used it skip those calls.
 */
#include "engine/scene/Node.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/NotificationCenter.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {
// Global arrival counter: ties in z-order keep the order in which children were added.
uint64_t g_nextArrival = 0;

// The earliest-arrived child that matches.
template <class Pred> Node* firstArrived(const std::vector<Node::Ptr>& children, Pred matches) {
    // Compares arrival numbers instead of taking the first match, so the result does not depend on
    // whether the list has been sorted by z-order yet.
    Node* first = nullptr;
    for (auto& child : children)
        if (matches(*child) && (!first || child->arrival() < first->arrival())) first = child.get();
    return first;
}
} // namespace

Node::Node() = default;

Node::~Node() {
    if (m_hasScheduled) Director::instance().getScheduler()->unscheduleAll(this);
    NotificationCenter::instance().removeAllObservers(this);
    // A child may outlive its parent through another reference, so its plain back pointer must not
    // be left dangling.
    for (auto& child : m_children)
        child->m_parent = nullptr;
}

void Node::setZOrder(int z) {
    m_zOrder = z;
    // Only marks the parent's list; the sort waits until the order is next needed.
    if (m_parent) m_parent->m_childrenDirty = true;
}

AffineTransform Node::nodeToParentTransform() const {
    if (!m_transformDirty) return m_transform;
    Vec2 anchor = getAnchorPointInPoints();
    // Adding the anchor here cancels its subtraction below when unscaled and unrotated: position
    // 10 with anchor 50 gives origin 60 and tx = 60 - 50 = 10. The pivot remains the anchor.
    Vec2 origin = m_ignoreAnchor ? m_position + anchor : m_position;
    // Clockwise rotation in a y-up space.
    float radians = m_rotation * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(radians), sn = std::sin(radians);
    AffineTransform t;
    // At 90 degrees and scale 1, (a, b) is (0, -1), so the node's x axis points down.
    t.a = cs * m_scaleX;
    t.b = -sn * m_scaleX;
    t.c = sn * m_scaleY;
    t.d = cs * m_scaleY;
    // Chosen so that the anchor point lands exactly on origin: at scale 2 without rotation, anchor
    // x 50 and origin x 100 give tx = 100 - 2 * 50 = 0.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    m_transform = t;
    m_transformDirty = false;
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is put on the left, so the node's own transform applies first and the root's
    // last.
    for (const Node* p = m_parent; p; p = p->m_parent)
        t = p->nodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return nodeToWorldTransform().inverted().apply(worldPoint);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, m_contentSize.width, m_contentSize.height});
}

Rect Node::worldBoundingBox() const {
    return nodeToWorldTransform().applyToRect({0, 0, m_contentSize.width, m_contentSize.height});
}

void Node::addChild(Node* child) { addChild(child, child ? child->m_zOrder : 0); }

void Node::addChild(Node* child, int zOrder) { addChild(child, zOrder, child ? child->m_tag : kNoTag); }

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child || child == this) return;
    if (child->m_parent) {
        logLine("addChild: the node already has a parent; ignored");
        return;
    }
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    // A fresh number on each add puts a re-added child after its siblings of equal z-order.
    child->m_arrival = g_nextArrival++;
    child->m_parent = this;
    m_children.emplace_back(child);
    m_childrenDirty = true;
    m_childrenMoved = true;
    // Comes last, when the child is fully linked, because its onEnter may use the parent or even
    // remove the child again.
    if (m_running) child->onEnter();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) return;
    // Keeps the child alive through the callbacks and the erase, which may drop the last other
    // reference.
    Ptr keep(child);
    // Runs while the child is still attached, so its onExit can reach the parent.
    if (m_running && child->m_running) child->onExit();
    if (cleanup) child->cleanup();
    // onExit may already have detached it.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end()) return;
    child->m_parent = nullptr;
    m_children.erase(it);
    m_childrenMoved = true;
}

void Node::removeAllChildren(bool cleanup) {
    // The callbacks may change m_children, so the loop walks a copy and skips children that were
    // detached meanwhile.
    std::vector<Ptr> snapshot = m_children;
    for (auto& child : snapshot) {
        if (child->m_parent != this) continue;
        if (m_running && child->m_running) child->onExit();
        if (cleanup) child->cleanup();
        child->m_parent = nullptr;
    }
    // Children added by an onExit stay.
    std::erase_if(m_children, [this](const Ptr& c) { return c->m_parent != this; });
    m_childrenMoved = true;
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent) m_parent->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    return firstArrived(m_children, [tag](const Node& n) { return n.getTag() == tag; });
}

Node* Node::getChildByName(const std::string& name) const {
    return firstArrived(m_children, [&name](const Node& n) { return n.getName() == name; });
}

// Returns the live list. Code that calls back into nodes while looping should copy it first, as
// onEnter and onExit do, since adding or removing a child invalidates iterators.
const std::vector<Node::Ptr>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return m_children;
}

void Node::sortChildrenIfNeeded() const {
    if (!m_childrenDirty) return;
    std::sort(m_children.begin(), m_children.end(), [](const Ptr& l, const Ptr& r) {
        // Arrival numbers differ, so no two children tie and std::sort need not be stable.
        // Children (z 0, arrival 5), (z 0, arrival 7) and (z -1, arrival 9) come out as 9, 5, 7.
        return l->m_zOrder != r->m_zOrder ? l->m_zOrder < r->m_zOrder : l->m_arrival < r->m_arrival;
    });
    m_childrenDirty = false;
}

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their onEnter calls is entered by
    // addChild. The m_running test in the loop avoids entering a child twice.
    m_running = true;
    std::vector<Ptr> snapshot = getChildren();
    for (auto& child : snapshot)
        if (child->m_parent == this && !child->m_running) child->onEnter();
}

void Node::onExit() {
    std::vector<Ptr> snapshot = getChildren();
    for (auto& child : snapshot)
        if (child->m_parent == this && child->m_running) child->onExit();
    // Cleared only after the children have left, so a child removed by a sibling's onExit still
    // gets its own onExit from removeChild.
    m_running = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleUpdate();
    unscheduleAllTimers();
    // Descends to the whole subtree, running or not.
    std::vector<Ptr> snapshot = m_children;
    for (auto& child : snapshot)
        child->cleanup();
}

Action* Node::runAction(const RefPtr<Action>& action) {
    if (!action) return nullptr;
    // Set before the first use and not cleared again in these methods, so it means the node has
    // used the scheduler at some time, not that something is pending.
    m_hasScheduled = true;
    Director::instance().getScheduler()->getActionManager()->addAction(this, action);
    return action.get();
}

void Node::stopAllActions() {
    if (m_hasScheduled)
        Director::instance().getScheduler()->getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (m_hasScheduled) Director::instance().getScheduler()->getActionManager()->removeAction(this, action);
}

size_t Node::numberOfRunningActions() const {
    if (!m_hasScheduled) return 0;
    return Director::instance().getScheduler()->getActionManager()->numberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
    m_hasScheduled = true;
    Director::instance().getScheduler()->scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    if (m_hasScheduled) Director::instance().getScheduler()->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    m_hasScheduled = true;
    Director::instance().getScheduler()->schedule(this, key, std::move(fn), interval);
}

void Node::unschedule(const std::string& key) {
    if (m_hasScheduled) Director::instance().getScheduler()->unschedule(this, key);
}

void Node::unscheduleAllTimers() {
    if (m_hasScheduled) Director::instance().getScheduler()->unscheduleAllTimers(this);
}

void Node::draw(DrawList&, const AffineTransform&, uint8_t) {}

void Node::visit(DrawList& list, const AffineTransform& parentWorld, uint8_t parentOpacity) {
    if (!m_visible) return;
    auto opacity = uint8_t(unsigned(parentOpacity) * m_opacity / 255);
    // Skips the whole subtree. Small values round down to this: 15 * 15 / 255 is 0.
    if (opacity == 0) return;
    AffineTransform world = parentWorld.concat(nodeToParentTransform());
    sortChildrenIfNeeded();
    // The count is read once, so a visit or draw must not add or remove children of this node.
    size_t i = 0, n = m_children.size();
    // Children with negative z-order are drawn before the node's own content and thus behind it;
    // the rest follow on top. This relies on the sort above.
    for (; i < n && m_children[i]->m_zOrder < 0; ++i)
        m_children[i]->visit(list, world, opacity);
    draw(list, world, opacity);
    for (; i < n; ++i)
        m_children[i]->visit(list, world, opacity);
}

} // namespace engine
