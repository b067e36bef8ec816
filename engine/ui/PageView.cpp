/*
 * Scrolls a row of pages by one number, m_offset, the x of page 0, from which placePages() derives
 * the page positions. A drag moves the offset directly; on release touchEnded() picks a target
 * page and scrollToPage() glides there, with update() advancing the glide until it ends. m_current
 * is the page aimed at, so it changes when the glide starts and not when it arrives.
 */
#include "engine/ui/PageView.h"

#include "engine/scene/Director.h"

#include <algorithm>

namespace engine::ui {
namespace {

/// A swipe longer than this fraction of the view width turns the page.
constexpr float kTurnFraction = 0.15f;
// A flick this fast (units/s) turns the page however short it was.
constexpr float kTurnSpeed = 600.0f;
/// How far past the first or last page the pages may be dragged, as a fraction of the width.
constexpr float kOverscrollFraction = 0.25f;

} // namespace

RefPtr<PageView> PageView::create() { return engine::create<PageView>(); }

bool PageView::init() {
    if (!Layout::init()) return false;
    setClippingEnabled(true);
    return true;
}

void PageView::addPage(const RefPtr<Layout>& page) {
    if (!page) return;
    page->setContentSize(getContentSize());
    m_pages.push_back(page);
    Node::addChild(page.get());
    placePages();
}

void PageView::setContentSize(Size size) {
    Layout::setContentSize(size);
    for (auto& page : m_pages)
        page->setContentSize(size);
    // Jumps straight to the current page: index 2 at width 300 puts the offset at -600.
    m_offset = -m_current * size.width;
    placePages();
}

void PageView::placePages() {
    float width = getContentSize().width;
    for (size_t i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setPosition(m_offset + float(i) * width, 0);
}

void PageView::scrollToPage(int index) {
    if (m_pages.empty()) return;
    index = std::clamp(index, 0, int(m_pages.size()) - 1);
    bool changed = index != m_current;
    m_current = index;
    float target = -index * getContentSize().width;
    if (isRunning()) {
        m_glide.start({m_offset, 0}, {target, 0});
        scheduleUpdate();
    } else {
        m_offset = target;
        placePages();
    }
    if (changed && m_listener) {
        // These copies last until the call returns, even if the listener replaces itself or drops
        // the last other reference to the view.
        RefPtr<PageView> keepAlive(this);
        PageListener listener = m_listener;
        listener(this);
    }
}

void PageView::update(float dt) {
    if (!m_glide.isActive()) return unscheduleUpdate();
    m_offset = m_glide.advance(dt).x;
    placePages();
}

void PageView::touchBegan(Vec2 world) {
    m_glide.stop();
    m_flick.stop();
    unscheduleUpdate();
    m_touchStartX = m_lastTouchX = convertToNodeSpace(world).x;
    Layout::touchBegan(world);
}

void PageView::touchMoved(Vec2 world) {
    float x = convertToNodeSpace(world).x;
    float width = getContentSize().width;
    float slack = width * kOverscrollFraction;
    // Three pages of width 400 may move between -900 and 100. The max() keeps an empty list from
    // wrapping the unsigned size below zero.
    float lowest = -float(std::max<size_t>(m_pages.size(), 1) - 1) * width - slack;
    m_flick.track(Vec2(x - m_lastTouchX, 0), Director::instance().getTotalTime());
    m_offset = std::clamp(m_offset + x - m_lastTouchX, lowest, slack);
    m_lastTouchX = x;
    placePages();
    Layout::touchMoved(world);
}

void PageView::touchEnded(Vec2 world) {
    float swipe = convertToNodeSpace(world).x - m_touchStartX;
    float turn = getContentSize().width * kTurnFraction;
    m_flick.release(Director::instance().getTotalTime());
    const float speed = m_flick.getVelocity().x;
    m_flick.stop();
    int target = m_current;
    // At width 400 a swipe of -70 turns forward, as does one of -20 at speed -700. The target may
    // lie outside the pages; scrollToPage() clamps it, so the last page glides back.
    if (swipe < -turn || (swipe < 0 && speed < -kTurnSpeed)) ++target;
    if (swipe > turn || (swipe > 0 && speed > kTurnSpeed)) --target;
    scrollToPage(target);
    Layout::touchEnded(world);
}

void PageView::touchCancelled() {
    // The index stays the same, so the listener is not called.
    scrollToPage(m_current);
    Layout::touchCancelled();
}

} // namespace engine::ui
