/*
 * Scrolls a panel by moving one inner container under a fixed, clipping view. Drags, the coasting
 * after a flick and the spring back from an edge each compute a position, and moveInner() applies
 * it and tells the listener. A release starts either the fling or the spring; update() then
 * advances whichever is active, and coast() hands over to the spring once the fling ends.
 */
#include "engine/ui/ScrollView.h"

#include "engine/scene/Director.h"

#include <algorithm>

namespace engine::ui {
namespace {

/// How far past an edge a bouncing view may be dragged, as a fraction of the view size.
constexpr float kOverscrollFraction = 0.25f;

} // namespace

RefPtr<ScrollView> ScrollView::create() { return engine::create<ScrollView>(); }

bool ScrollView::init() {
    if (!Layout::init()) return false;
    setClippingEnabled(true);
    m_inner = ScrollContent::create();
    // Qualified because this class's own addChild() forwards to m_inner, which would add the
    // container to itself.
    Node::addChild(m_inner.get());
    return true;
}

void ScrollView::setDirection(Direction direction) {
    m_direction = direction;
    m_inner->setHorizontal(direction == Direction::Horizontal);
}

void ScrollView::setInnerContainerSize(Size size) {
    m_requestedInnerSize = size;
    Size view = getContentSize();
    Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    m_inner->setContentSize(inner);
    // Aligns the top edges: a view 600 high over content 1000 high gives y = -400.
    moveInner(Vec2(0, view.height - inner.height));
}

Size ScrollView::getInnerContainerSize() const { return m_inner->getContentSize(); }

void ScrollView::setContentSize(Size size) {
    Layout::setContentSize(size);
    // Starts from the requested size, not the grown one, so content enlarged to fill a tall view
    // shrinks again with it.
    if (m_inner) setInnerContainerSize(m_requestedInnerSize);
}

Vec2 ScrollView::minInnerPosition() const {
    Size view = getContentSize();
    Size inner = m_inner->getContentSize();
    return {view.width - inner.width, view.height - inner.height};
}

Vec2 ScrollView::clampedPosition(Vec2 position) const {
    Vec2 low = minInnerPosition();
    // std::clamp needs low to be at most 0, which growing the inner size to the view provides.
    return {std::clamp(position.x, low.x, 0.0f), std::clamp(position.y, low.y, 0.0f)};
}

Vec2 ScrollView::limitedPosition(Vec2 position) const {
    if (!m_bounce) return clampedPosition(position);
    Size view = getContentSize();
    Vec2 slack(view.width * kOverscrollFraction, view.height * kOverscrollFraction);
    // With a view 400 high and content 1000 high, y may run from -700 to 100.
    Vec2 low = minInnerPosition() - slack;
    return {std::clamp(position.x, low.x, slack.x), std::clamp(position.y, low.y, slack.y)};
}

void ScrollView::touchBegan(Vec2 world) {
    m_spring.stop();
    m_fling.stop();
    unscheduleUpdate();
    m_lastTouch = convertToNodeSpace(world);
    Layout::touchBegan(world);
}

void ScrollView::touchMoved(Vec2 world) {
    Vec2 local = convertToNodeSpace(world);
    Vec2 delta = local - m_lastTouch;
    m_lastTouch = local;
    // Zeroed before track(), so a flick gains no speed along the locked axis either.
    if (m_direction == Direction::Vertical) delta.x = 0;
    if (m_direction == Direction::Horizontal) delta.y = 0;
    m_fling.track(delta, Director::instance().getTotalTime());
    moveInner(limitedPosition(m_inner->getPosition() + delta));
    Layout::touchMoved(world);
}

void ScrollView::touchEnded(Vec2 world) {
    if (m_fling.release(Director::instance().getTotalTime()) && isRunning())
        scheduleUpdate();
    else
        springBack();
    Layout::touchEnded(world);
}

void ScrollView::touchCancelled() {
    m_fling.stop();
    springBack();
    Layout::touchCancelled();
}

void ScrollView::springBack() {
    Vec2 rest = clampedPosition(m_inner->getPosition());
    if (rest == m_inner->getPosition()) return;
    // Outside the running scene the container jumps to its resting place instead of gliding.
    if (!isRunning()) return moveInner(rest);
    m_spring.start(m_inner->getPosition(), rest);
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    if (m_fling.isActive())
        coast(dt);
    else if (m_spring.isActive())
        moveInner(m_spring.advance(dt));
    // Checked last, because coast() may just have started the spring, which still needs updates.
    if (!m_fling.isActive() && !m_spring.isActive()) unscheduleUpdate();
}

void ScrollView::coast(float dt) {
    const Vec2 free = m_inner->getPosition() + m_fling.advance(dt);
    const Vec2 position = limitedPosition(free);
    if (!m_bounce && position != free)
        m_fling.stop(); // hit an edge it may not pass
    else if (clampedPosition(position) != position)
        m_fling.brake(dt); // past the edge: turns back soon
    moveInner(position);
    if (!m_fling.isActive()) springBack();
}

void ScrollView::moveInner(Vec2 position) {
    if (position == m_inner->getPosition()) return;
    m_inner->setPosition(position);
    // Called after the move, so the listener reads the new position.
    if (m_scrolled) m_scrolled();
}

} // namespace engine::ui
