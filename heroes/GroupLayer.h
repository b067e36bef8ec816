#pragma once

#include "core/HeroType.h"

#include "engine/render/DrawList.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/PicturesAhead.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetLayer.h"

#include <optional>
#include <string>
#include <vector>

/// The team formation page: the six slots of the team on a two-by-three board. An empty slot
/// opens the picker; dragging a slot onto another exchanges their cards. Every change is saved
/// at once.
class GroupLayer : public engine::Layer {
public:
    bool init() override;
    /// What its first frame draws, for the player's cards and items now (texts aside): the page
    /// that opens it makes them ready from the press of its button.
    static std::vector<std::string> firstPictures();

    /// Slot tap: remembers the slot; an empty one opens the picker in add mode.
    void menuPauseCallback(engine::ui::Widget* sender);
    /// "addhero": the chosen card goes into the slot tapped last.
    void addHero(std::optional<int> object);
    void close();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void onExit() override;
    /// The outline of the drop target tested last, beneath the widgets.
    void draw(engine::DrawList& list, const engine::AffineTransform& world, uint8_t opacity) override;

    engine::ui::Button* slotButton(int tag) const;
    int selectedSlot() const { return m_selected; }
    engine::Rect lastTestedRect() const { return m_lastTested; }

private:
    /// Shows the card in the slot button: its picture as name and images, scale 0.7, the frame
    /// of its grade and its name beneath.
    static void fillSlot(engine::ui::Button& slot, const HeroType& card);
    bool pickerOpen() const;

    int m_selected = 0;
    engine::Rect m_lastTested;
    engine::RefPtr<engine::ui::WidgetLayer> m_widgets;
    engine::RefPtr<engine::ui::Button> m_dragged;
    engine::Vec2 m_dragOrigin;
    int m_dragZOrder = 0; ///< the dragged slot's own z-order, given back when it lands
    engine::Vec2 m_touchStart;
    /// The slot of the drag that just ended, when it travelled: its release is no tap.
    engine::RefPtr<engine::ui::Widget> m_justDragged;
    engine::RefPtr<engine::DrawNode> m_outline;
    engine::PicturesAhead m_picturesAhead;
};
