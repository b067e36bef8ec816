/*
 * Fills a scrolling pop-up once from its own copy of a card. The JSON layout goes into the sheet
 * first; then its tagged widgets are looked up and given the card's picture, numbers and texts,
 * while the name, the stars and the section titles are added as new children of the sheet. The
 * static helpers turn the type and the skill number into text and star counts. A tag that finds no
 * widget of the expected kind leaves out just that part.
 */
#include "heroes/HeroInfoLayer.h"

#include "core/Formatted.h"
#include "core/IntMath.h"
#include "heroes/CardPicture.h"

#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {
// The sheet is 1920 points high behind a view of 600, so 1320 points of it scroll.
constexpr float kSheetHeight = 1920;
constexpr float kViewHeight = 600;
constexpr float kViewBelowCentre = 360;
constexpr int kCardTag = 3;
constexpr int kGradeTag = 32;
constexpr int kMovesTag = 41;
constexpr int kBonusTag = 42;
constexpr int kStoryTag = 43;
constexpr float kTextFontSize = 32;
constexpr float kTitleFontSize = 48;

struct Section {
    int anchorTag;
    const char* title;
};
// The tags belong to layout widgets that only mark where a title goes; the title itself is a new
// label.
constexpr Section kSections[] = {{51, "技能"}, {52, "强化"}, {53, "简介"}};

/// Where the widget's position lies on the sheet, however deep the layout nests it.
engine::Vec2 sheetPoint(const engine::ui::ScrollView& sheet, const engine::Node& widget) {
    const engine::Node* parent = widget.getParent();
    const engine::Vec2 world =
        parent ? parent->convertToWorldSpace(widget.getPosition()) : widget.getPosition();
    // Going through world coordinates cancels the sheet's own place and scroll, since both
    // conversions include them.
    return sheet.getInnerContainer()->convertToNodeSpace(world);
}

/// A long text into the layout's label: yellow, wrapped in its area, at the point on the sheet.
void fillText(engine::ui::Widget* root, int tag, const std::string& text, engine::Size area,
              engine::Vec2 at) {
    auto* label = dynamic_cast<engine::ui::Text*>(engine::ui::seekWidgetByTag(root, tag));
    if (!label) return;
    label->setTextAreaSize(area);
    label->setFontSize(kTextFontSize);
    label->setColor(engine::kYellow);
    label->setString(text);
    label->setPosition(at);
}
} // namespace

int HeroInfoLayer::starCount(int type) { return type == 108 || type < 36 ? 5 : 4; }

// The order of the tests matters: 10 and 200 are the healers and must be caught before the ranges,
// where 10 would read as a single-target attack and 200 as a front-row one. After them 100 to 199
// hits everyone, 201 to 299 the front row, 300 to 399 the back row and 400 to 499 a column.
std::string HeroInfoLayer::skillText(int id, const std::string& name) {
    if (id == 10 || id == 200)
        return formatted("医术:回复单体少量生命\n必杀技:%s 回复全体少量生命", name.c_str());
    if (id >= 500) return "";
    if (id < 100)
        return formatted("普通攻击:对单体造成80％-120％伤害\n必杀技:%s 对单体造成320％-380％攻击伤害",
                         name.c_str());
    // The ranges are those the battle draws from (the row skills 120 + a draw below 60).
    const char* skill = id < 200   ? "对全体造成80％-120％攻击伤害"
                        : id < 300 ? "对前排造成120％-180％攻击伤害"
                        : id < 400 ? "对后排造成120％-180％攻击伤害"
                                   : "对竖排造成200％-240％攻击伤害";
    return formatted("普通攻击:对单体造成80％-120％伤害\n必杀技:%s ", name.c_str()) + skill;
}

// The two bonuses run against each other in steps of ten types, by integer division. Type 5 gets
// 103 / 10 + 20 = 30 for life and 0 + 20 = 20 for attack; type 108 gets 20 and 30. The 64-bit
// arithmetic keeps an extreme type from overflowing before the clamp.
std::string HeroInfoLayer::bonusText(const HeroType& card) {
    return formatted(
        "绰号:%s 生命加成%d％  英雄+2激活\n英雄无悔:上场释放必杀技  英雄+3激活\n星座:%s 攻击加成%d％  "
        "英雄+5激活",
        card.exname.c_str(), clampToInt((108 - int64_t(card.type)) / 10 + 20), card.starname.c_str(),
        clampToInt(int64_t(card.type) / 10 + 20));
}

bool HeroInfoLayer::init(HeroType card) {
    if (!initPopup()) return false;
    // The parameter is moved from here, so everything below reads m_card.
    m_card = std::move(card);
    const engine::Size win = engine::Director::instance().getWinSize();

    auto sheet = engine::ui::ScrollView::create();
    sheet->setTouchEnabled(true);
    sheet->setBounceEnabled(true);
    sheet->setSize({win.width, kViewHeight});
    sheet->setInnerContainerSize({win.width, kSheetHeight});
    addWidget(sheet, {0, win.height / 2 - kViewBelowCentre});

    // A missing layout is reported by the reader; the sheet then shows only what is added here.
    engine::RefPtr<engine::ui::Widget> root =
        engine::ui::LayoutReader::widgetFromJsonFile("HeroInfoLayer_1.json");
    // The layout must hang in the sheet before sheetPoint is asked for a place, because the
    // conversion walks up through the parents.
    if (root) sheet->addChild(root);

    if (auto* picture =
            dynamic_cast<engine::ui::ImageView*>(engine::ui::seekWidgetByTag(root.get(), kCardTag))) {
        picture->setPosition(picture->getPosition() - engine::Vec2(20, 0));
        picture->loadTexture(m_card.picture);
        picture->setScale(2);
        // The frame is a child of the picture and so takes on its double scale.
        putCardFrame(*picture);
    }

    auto addToSheet = [&sheet](const std::string& text, engine::Vec2 at) {
        auto label = engine::ui::Text::create(text, "", kTitleFontSize);
        label->setPosition(at);
        sheet->addChild(label);
    };
    addToSheet(m_card.name + "+" + std::to_string(m_card.exlevel), {win.width - 150, 1870});
    // The stars run from right to left, 25 points apart: the first stands 60 points from the right
    // edge, a fifth one 160.
    for (int i = 0; i < starCount(m_card.type); ++i) {
        auto star = engine::ui::ImageView::create("star.png");
        star->setPosition(win.width - 25 * i - 60, 1820);
        sheet->addChild(star);
    }

    // The order follows the layout's tags from kGradeTag up: 32 is the grade, 33 the level, 34
    // life, 35 attack, 36 and 37 the two defences. Reordering the list would put numbers beside
    // the wrong captions.
    const int numbers[] = {m_card.exlevel, m_card.level,  m_card.totalhp,
                           m_card.totalap, m_card.defend, m_card.magicdefend};
    for (int i = 0; i < int(std::size(numbers)); ++i) {
        if (auto* label =
                dynamic_cast<engine::ui::Text*>(engine::ui::seekWidgetByTag(root.get(), kGradeTag + i))) {
            label->setFontSize(kTextFontSize);
            label->setString(std::to_string(numbers[i]));
            if (i == 0) label->setColor(engine::kYellow);
        }
    }

    for (const Section& section : kSections)
        if (auto* anchor = engine::ui::seekWidgetByTag(root.get(), section.anchorTag))
            addToSheet(section.title, sheetPoint(*sheet, *anchor) + engine::Vec2(10, -10));

    // Only the height comes from the layout, 20 points lower; the label is centred across the
    // window like the two texts below, whose heights are fixed.
    if (auto* moves = engine::ui::seekWidgetByTag(root.get(), kMovesTag))
        fillText(root.get(), kMovesTag, skillText(m_card.skillsid, m_card.skillsname), {540, 300},
                 {win.width / 2, moves->getPositionY() - 20});
    fillText(root.get(), kBonusTag, bonusText(m_card), {540, 400}, {win.width / 2, 700});
    fillText(root.get(), kStoryTag, m_card.des, {540, 800}, {win.width / 2, 200});
    return true;
}
