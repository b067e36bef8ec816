/*
 * Makes the widgets of one picker row once, then refills and moves them for whichever card the row
 * is given. The constructor leaves the row without a card or a place, so show has to follow before
 * it is of use. The tap handler stays the same throughout; only the button's tag tells it which
 * card is meant.
 */
#include "heroes/HeroListRow.h"

#include "core/Formatted.h"
#include "heroes/CardPicture.h"
#include "ui/WidgetRelease.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kHeadX = 120;
constexpr float kButtonFromRight = 120;
constexpr float kNameFontSize = 32;
constexpr float kStatFontSize = 24;
constexpr const char* kFont = "Arial";

engine::RefPtr<engine::ui::ImageView> addedImage(engine::ui::ScrollView& list, const std::string& file) {
    auto image = engine::ui::ImageView::create(file);
    list.addChild(image);
    return image;
}

engine::RefPtr<engine::ui::Text> addedText(engine::ui::ScrollView& list, float size, engine::Color3B color) {
    auto label = engine::ui::Text::create("", kFont, size);
    label->setColor(color);
    list.addChild(label);
    return label;
}

} // namespace

HeroListRow::HeroListRow(engine::ui::ScrollView& list, const char* normal, const char* pressed,
                         std::function<void(engine::ui::Widget*)> onTap) {
    // Added in the order a row has always been drawn in.
    m_background = addedImage(list, "cellbg.png");
    m_frame = addedImage(list, "headbk3.png");
    m_head = addedImage(list, "");
    m_name = addedText(list, kNameFontSize, engine::kBlack);
    m_level = addedText(list, kNameFontSize, engine::kBlack);
    m_heart = addedImage(list, "heart.png");
    m_hp = addedText(list, kStatFontSize, engine::kRed);
    m_sword = addedImage(list, "swordicon.png");
    m_ap = addedText(list, kStatFontSize, engine::kRed);
    m_button = engine::ui::Button::create(normal, pressed);
    m_button->setTouchEnabled(true);
    onRelease(m_button.get(), std::move(onTap));
    list.addChild(m_button);
}

// Heights count upwards, so the name line y1 lies above the stat line y2. A row 100 high with its
// top at 1600 gets y0 = 1550, y1 = 1567 and y2 = 1534, the thirds being cut to whole numbers.
void HeroListRow::show(const HeroListEntry& card, int top, int rowHeight, float width) {
    const auto y0 = float(top - rowHeight / 2), y1 = float(top - rowHeight / 3),
               y2 = float(top - 2 * rowHeight / 3);
    // Saves a texture load when a reused row gets another card of the same type.
    if (m_headType != card.type) {
        m_head->loadTexture(headPicture(card.type));
        m_headType = card.type;
    }
    m_name->setString(card.name);
    m_level->setString(formatted("Lv:%d", card.level));
    m_hp->setString(formatted("%d", card.hp));
    m_ap->setString(formatted("%d", card.ap));
    // Has to change along with the texts: a tag left from the previous card would make a tap act
    // for a card no longer shown here.
    m_button->setTag(card.id);

    m_background->setPosition(width / 2, y0);
    m_frame->setPosition(kHeadX, y0);
    m_head->setPosition(kHeadX, y0);
    m_name->setPosition(width / 2 - 50, y1);
    m_level->setPosition(width / 2 + 50, y1);
    m_heart->setPosition(width / 2 - 100, y2);
    m_hp->setPosition(width / 2 - 40, y2);
    m_sword->setPosition(width / 2 + 30, y2);
    m_ap->setPosition(width / 2 + 90, y2);
    m_button->setPosition(width - kButtonFromRight, y0);
}
