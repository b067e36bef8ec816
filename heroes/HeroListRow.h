#pragma once

#include "core/SharedText.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <functional>

/// What a picker row shows of its card, and what tells a row's card from the roster's later.
struct HeroListEntry {
    int id, type, level, exlevel, hp, ap;
    SharedText name;
};

/// The ten widgets of one picker row on the picker's scroll list. The picker keeps only the rows
/// in view and moves a row that scrolled out to the card that scrolled in, as a table view
/// reuses its cells.
class HeroListRow {
public:
    /// Adds the row's widgets to the list; the button shows normal and pressed and calls
    /// onTap with itself, tagged with the card's id.
    HeroListRow(engine::ui::ScrollView& list, const char* normal, const char* pressed,
                std::function<void(engine::ui::Widget*)> onTap);

    /// Shows the card in the row whose top edge is at top, in the list's inner coordinates.
    void show(const HeroListEntry& card, int top, int rowHeight, float width);
    /// The row it shows now (-1: none yet).
    int shownRow() const { return m_row; }
    void setShownRow(int row) { m_row = row; }

private:
    engine::RefPtr<engine::ui::ImageView> m_background, m_frame, m_head, m_heart, m_sword;
    engine::RefPtr<engine::ui::Text> m_name, m_level, m_hp, m_ap;
    engine::RefPtr<engine::ui::Button> m_button;
    int m_row = -1;
    int m_headType = -1; ///< the head picture's hero type, loaded when it changes
};
