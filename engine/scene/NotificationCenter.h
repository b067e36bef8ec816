#pragma once

#include "engine/base/Ref.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Named broadcasts between parts of the game. A post calls every observer of the name before it
/// returns, in registration order, over a snapshot: observers removed meanwhile are skipped,
/// added ones wait for the next post, and each target is kept alive while it is called.
class NotificationCenter {
public:
    using Handler = std::function<void(std::optional<int>)>;
    /// One post, as recorded for tests and automation.
    struct Posted {
        std::string name;
        std::optional<int> object;
        bool operator==(const Posted&) const = default;
    };

    static NotificationCenter& instance();

    /// A second registration of the same target and name is ignored.
    void addObserver(Ref* target, Handler handler, const std::string& name);
    /// Stops the target observing the name (also from inside a delivery).
    void removeObserver(Ref* target, const std::string& name);
    /// Every observer of the target (also done when a node is destroyed).
    void removeAllObservers(Ref* target);
    /// Calls every observer of the name with the object (a card's or item's index, or none).
    void postNotification(const std::string& name, std::optional<int> object = std::nullopt);

    /// Every post so far, oldest first.
    const std::vector<Posted>& history() const { return m_history; }
    void clearHistory() { m_history.clear(); }
    /// Whether posts are kept in the history (on by default; a plain play session turns it off).
    void setRecording(bool on) { m_recording = on; }
    /// Drops every observer and the history (tests).
    void reset();

private:
    struct Observer {
        Ref* target;
        Handler handler;
        std::string name;
        bool removed = false;
    };
    template <class Pred> void removeWhere(Pred matches);

    std::vector<std::shared_ptr<Observer>> m_observers;
    std::vector<Posted> m_history;
    bool m_recording = true;
};

} // namespace engine
