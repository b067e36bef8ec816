/*
 * Delivers named posts from one list of shared observer records. Removal erases a record from the
 * list and also marks it, so a delivery that already holds the record in its own copy of the
 * matches passes over it. Records keep bare target pointers, so a target must be unregistered
 * before it is destroyed.
 */
#include "engine/scene/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::instance() {
    // Allocated on first use and not deleted, so objects destroyed during program exit can still
    // reach it.
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::addObserver(Ref* target, Handler handler, const std::string& name) {
    bool known = std::any_of(m_observers.begin(), m_observers.end(),
                             [&](const auto& o) { return o->target == target && o->name == name; });
    // Calling an empty std::function throws, so one is refused here rather than during a later
    // post.
    if (known || !handler) return;
    m_observers.push_back(std::make_shared<Observer>(Observer{target, std::move(handler), name, false}));
}

template <class Pred> void NotificationCenter::removeWhere(Pred matches) {
    std::erase_if(m_observers, [&](const std::shared_ptr<Observer>& o) {
        if (!matches(*o)) return false;
        o->removed = true;
        return true;
    });
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    removeWhere([&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    removeWhere([target](const Observer& o) { return o.target == target; });
}

void NotificationCenter::postNotification(const std::string& name, std::optional<int> object) {
    if (m_recording) m_history.push_back({name, object});
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (auto& o : m_observers)
        if (o->name == name) snapshot.push_back(o);
    for (auto& o : snapshot) {
        if (o->removed) continue;
        RefPtr<Ref> keep(o->target);
        // The record holds the handler, so an observer may remove itself while it runs.
        o->handler(object);
    }
}

void NotificationCenter::reset() {
    removeWhere([](const Observer&) { return true; });
    m_history.clear();
    // Recording returns to its default even if it had been turned off.
    m_recording = true;
}

} // namespace engine
