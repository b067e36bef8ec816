#pragma once

#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/TouchDelegate.h"

#include <initializer_list>

namespace engine {

/// Holds menu items and turns touches into their taps. Sits at the window centre, ignoring its
/// anchor; items are placed relative to its origin. While in the running scene it takes touches
/// at priority -128, swallowing: it claims a touch only when it lands on an enabled, visible item,
/// shows that item selected while the touch stays on it, and activates it on release inside.
class Menu : public Node, public TouchDelegate {
public:
    static constexpr int kTouchPriority = -128;
    static constexpr float kDefaultPadding = 5;

    Menu();

    /// An empty menu at the window centre; createWithItems adds the items in order.
    static RefPtr<Menu> create();
    static RefPtr<Menu> createWithItems(std::initializer_list<RefPtr<MenuItem>> items);

    /// Lines the items up left to right, centred on the menu's origin, padding apart.
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }
    void alignItemsHorizontallyWithPadding(float padding);
    /// Stacks the items top to bottom, centred on the menu's origin, padding apart.
    void alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }
    void alignItemsVerticallyWithPadding(float padding);

    /// A disabled menu claims no touches.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }

    void onEnter() override;
    void onExit() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    /// The top-most enabled, visible item under the touch, or null.
    MenuItem* itemForTouch(Touch* touch) const;
    /// Visible itself and all its ancestors.
    bool isShown() const;

    bool m_enabled = true;
    bool m_tracking = false;
    RefPtr<MenuItem> m_selectedItem;
};

} // namespace engine
