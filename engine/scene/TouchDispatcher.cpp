#include "engine/scene/TouchDispatcher.h"

#include "engine/scene/Director.h"
#include "engine/scene/KeypadDelegate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDelegate.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// Holds a reference-counted delegate while it is called, and a node's ancestors with it: a handler
// may remove its own node, or the page that owns it (a pop-up's button posting the notice on which
// its opener rebuilds), and still return through that page's code.
template <class Delegate> std::vector<RefPtr<Ref>> keepAlive(Delegate* delegate) {
    std::vector<RefPtr<Ref>> held;
    if (auto* node = dynamic_cast<Node*>(delegate))
        for (Node* n = node; n; n = n->getParent())
            held.emplace_back(n);
    else if (auto* ref = dynamic_cast<Ref*>(delegate))
        held.emplace_back(ref);
    // The caller must keep this vector in a local until the callback has returned; dropping it
    // releases the references.
    return held;
}

template <class Entry, class Delegate>
bool contains(const std::vector<std::shared_ptr<Entry>>& list, Delegate* d) {
    return std::any_of(list.begin(), list.end(), [d](const auto& e) { return e->delegate == d; });
}

template <class Entry, class Delegate>
bool removeEntry(std::vector<std::shared_ptr<Entry>>& list, Delegate* d) {
    auto it = std::find_if(list.begin(), list.end(), [d](const auto& e) { return e->delegate == d; });
    if (it == list.end()) return false;
    (*it)->removed = true;
    list.erase(it);
    return true;
}
} // namespace

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate || contains(m_handlers, delegate)) return;
    // Before the first of equal or higher number: the newest of a priority is asked first.
    auto at = std::find_if(m_handlers.begin(), m_handlers.end(),
                           [priority](auto& h) { return h->priority >= priority; });
    m_handlers.insert(at, std::make_shared<Handler>(Handler{delegate, priority, swallowsTouches, false, {}}));
    startGuard();
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    // What a closed pop-up or battle uncovers is a new screen too, for the second tap of a double tap.
    if (removeEntry(m_handlers, delegate)) startGuard();
}

void TouchDispatcher::startGuard() {
    if (m_openingGuard > 0) m_guardedUntil = Director::instance().getTotalTime() + m_openingGuard;
}

// Leaves m_touches alone, so a touch in progress is still tracked until it ends or is cancelled.
void TouchDispatcher::removeAllDelegates() {
    for (auto& h : m_handlers)
        h->removed = true;
    m_handlers.clear();
}

void TouchDispatcher::touchBegan(Vec2 location, int id) {
    // A touch whose end never came is cancelled first, so its claimers do not take the new one.
    if (auto old = m_touches.find(id); old != m_touches.end())
        dispatchClaimed(Phase::Cancelled, old->second->getLocation(), id);
    // Not even recorded: its moves and end then reach nobody either.
    if (Director::instance().getTotalTime() < m_guardedUntil) return;
    RefPtr<Touch> touch = makeRef<Touch>(id, location);
    // Recorded even if nobody claims it; the local reference keeps the touch valid if a handler
    // ends it or resets the dispatcher.
    m_touches[id] = touch;
    auto snapshot = m_handlers;
    for (auto& h : snapshot) {
        if (h->removed) continue;
        auto keep = keepAlive(h->delegate);
        bool claimed = h->delegate->onTouchBegan(touch.get());
        if (!claimed) continue;
        // A delegate that removed itself inside the callback gets no claim, yet its swallowing
        // below still stops the walk.
        if (!h->removed) h->claimed.insert(id);
        if (h->swallows) break;
    }
}

void TouchDispatcher::tapAt(Vec2 location) {
    constexpr int kEngineTouchId = -1000;
    // Lifts the guard for this began only. A delegate registering in response may set a new limit,
    // so the later of the two is kept: with an old limit of 5.0 and a new one of 5.1, 5.1 stays.
    const double guardedUntil = std::exchange(m_guardedUntil, -1);
    touchBegan(location, kEngineTouchId);
    m_guardedUntil = std::max(m_guardedUntil, guardedUntil);
    touchEnded(location, kEngineTouchId);
}

void TouchDispatcher::touchMoved(Vec2 location, int id) { dispatchClaimed(Phase::Moved, location, id); }

void TouchDispatcher::touchEnded(Vec2 location, int id) { dispatchClaimed(Phase::Ended, location, id); }

void TouchDispatcher::touchCancelled(Vec2 location, int id) {
    dispatchClaimed(Phase::Cancelled, location, id);
}

void TouchDispatcher::cancelAllTouches() {
    std::vector<std::pair<int, Vec2>> down;
    for (const auto& [id, touch] : m_touches)
        down.emplace_back(id, touch->getLocation());
    for (const auto& [id, location] : down)
        dispatchClaimed(Phase::Cancelled, location, id);
}

void TouchDispatcher::dispatchClaimed(Phase phase, Vec2 location, int id) {
    auto found = m_touches.find(id);
    if (found == m_touches.end()) return;
    RefPtr<Touch> touch = found->second;
    touch->moveTo(location);
    // Forgotten before the callbacks run, so a handler that begins a touch with the same id does
    // not cancel this one again. The local reference keeps the touch alive for them.
    if (phase != Phase::Moved) m_touches.erase(found);
    auto snapshot = m_handlers;
    for (auto& h : snapshot) {
        if (h->removed || !h->claimed.count(id)) continue;
        // Released before the callback, so the claim is gone even if the handler starts another
        // touch.
        if (phase != Phase::Moved) h->claimed.erase(id);
        auto keep = keepAlive(h->delegate);
        switch (phase) {
        case Phase::Moved:
            h->delegate->onTouchMoved(touch.get());
            break;
        case Phase::Ended:
            h->delegate->onTouchEnded(touch.get());
            break;
        case Phase::Cancelled:
            h->delegate->onTouchCancelled(touch.get());
            break;
        }
        if (h->swallows) break;
    }
}

void TouchDispatcher::addKeypadDelegate(KeypadDelegate* delegate) {
    if (!delegate || contains(m_keypad, delegate)) return;
    m_keypad.push_back(std::make_shared<KeypadHandler>(KeypadHandler{delegate, false}));
}

void TouchDispatcher::removeKeypadDelegate(KeypadDelegate* delegate) { removeEntry(m_keypad, delegate); }

void TouchDispatcher::dispatchKeyBack() {
    if (m_backKeyHandler) {
        auto handler = m_backKeyHandler; // it may replace itself
        if (handler()) return;
    }
    auto snapshot = m_keypad;
    for (auto& k : snapshot) {
        if (k->removed) continue;
        auto keep = keepAlive(k->delegate);
        k->delegate->keyBackClicked();
    }
}

// The removed flags also end a dispatch that is under way when this is called.
void TouchDispatcher::reset() {
    removeAllDelegates();
    for (auto& k : m_keypad)
        k->removed = true;
    m_keypad.clear();
    m_touches.clear();
    m_openingGuard = 0;
    m_guardedUntil = -1;
    m_backKeyHandler = nullptr;
}

} // namespace engine
