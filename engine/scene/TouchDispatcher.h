#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Touch.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace engine {

class KeypadDelegate;
class TouchDelegate;

/// Hands the host's touches to targeted delegates and the back key to keypad delegates.
/// Delegates with a lower priority number are asked first; among equal priorities the one
/// registered last is asked first. A delegate that claims a touch in began receives its moved
/// and ended; a claimed touch of a swallowing delegate reaches no later delegate. Each event
/// walks a snapshot of the delegates, so registering or removing during dispatch is safe:
/// removed delegates are skipped, new ones are asked from the next event on. A delegate that is
/// also a Ref is kept alive while it is called; a node delegate keeps its ancestors alive too.
class TouchDispatcher {
public:
    /// A second add of the same delegate is ignored.
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();

    // Host side; locations in design units, y up. A began for an id still down cancels that touch.
    void touchBegan(Vec2 location, int id = 0);
    void touchMoved(Vec2 location, int id = 0);
    void touchEnded(Vec2 location, int id = 0);
    void touchCancelled(Vec2 location, int id = 0);
    /// Cancels every touch in progress where it was last seen: the app leaves the screen, and
    /// the ends of its fingers may never reach it.
    void cancelAllTouches();

    /// Back-key delegates are called in the order they registered; a second add is ignored.
    void addKeypadDelegate(KeypadDelegate* delegate);
    void removeKeypadDelegate(KeypadDelegate* delegate);
    /// Host side: the back key was pressed. The back-key handler, if any, is asked first; when it
    /// takes the key, no keypad delegate hears it.
    void dispatchKeyBack();
    /// The game's own answer to the back key (close the top-most pop-up, say); returns whether it
    /// took the key. Empty: none.
    void setBackKeyHandler(std::function<bool()> handler) { m_backKeyHandler = std::move(handler); }

    /// A tap the game makes itself (the back key pressing a close button): a began and an ended
    /// at the point for a touch id of its own, which the opening guard lets through.
    void tapAt(Vec2 location);

    /// After a delegate registers or leaves (a page or pop-up opened or closed), touches that begin
    /// within this many seconds of game time are dropped whole, so a double tap cannot reach through
    /// to the screen the first tap opened or uncovered. 0 (the default) turns the guard off.
    void setOpeningGuard(double seconds) { m_openingGuard = seconds; }
    double getOpeningGuard() const { return m_openingGuard; }

    /// Drops every delegate and every touch in progress (tests).
    void reset();

private:
    /// Drops the touches that begin within the guard from now.
    void startGuard();
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        bool removed = false;
        std::set<int> claimed; // touch ids claimed in began
    };
    struct KeypadHandler {
        KeypadDelegate* delegate;
        bool removed = false;
    };
    enum class Phase { Moved, Ended, Cancelled };
    void dispatchClaimed(Phase phase, Vec2 location, int id);

    std::vector<std::shared_ptr<Handler>> m_handlers; // in asking order
    std::vector<std::shared_ptr<KeypadHandler>> m_keypad;
    std::map<int, RefPtr<Touch>> m_touches;
    std::function<bool()> m_backKeyHandler;
    double m_openingGuard = 0;
    double m_guardedUntil = -1;
};

} // namespace engine
