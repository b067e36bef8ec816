/*
 * Shows one city's stages as a table and starts the battle of the row that is tapped. The records
 * read from the city's file feed the row count, the row texts, the pictures prepared ahead and the
 * battle itself. Cells are reused, so a row is either built with tagged children or has those
 * children found again and refreshed. A victory comes back through a handler that marks the stage
 * won and reloads the table, which brings seals and pointer up to date.
 */
#include "campaign/FightLayer.h"

#include "battle/BattleScene.h"
#include "campaign/BattleStart.h"
#include "campaign/StageDropText.h"
#include "campaign/StageProgress.h"
#include "campaign/StageRecords.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TouchDispatcher.h"
#include "ui/CloseButton.h"
#include "ui/Pointer.h"

#include <cstdio>

namespace {
constexpr float kCellHeight = 193;
constexpr float kListHeight = 600;
constexpr float kListOffsetBelowCentre = 360;
constexpr int kListZOrder = 1;
constexpr int kCloseZOrder = 2;
// The won seal and the pointer to the next stage share the right end of a row.
constexpr float kMarkFromRight = 90;
constexpr float kWonSealY = 96;
constexpr float kPointerTipY = 104;

std::string rewardText(const engine::JsonValue& record) {
    // In UTF-8 the fixed text takes 15 bytes and an int at most 11 characters, so the longest
    // result is 37 bytes and the terminating zero.
    char text[64];
    std::snprintf(text, sizeof text, "经验:%d\n银子:%d", record["xp"].asInt(), record["coin"].asInt());
    return text;
}

// Does nothing when the cell has no child with the tag or the child is not a label.
void setLabelText(engine::Node* cell, int tag, const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(cell->getChildByTag(tag))) label->setString(text);
}
} // namespace

bool FightLayer::init(int cityIndex) {
    if (!Layer::init()) return false;
    m_cityIndex = cityIndex;

    const engine::Size win = engine::Director::instance().getWinSize();
    auto backdrop = engine::Sprite::create(kGround);
    backdrop->setPosition(win.width / 2, win.height / 2);
    addChild(backdrop);

    // The table takes its rows from m_stageRecords, so the records are read before it is created.
    readJson();

    auto table = engine::ui::TableView::create(this, engine::Size(win.width, kListHeight));
    table->setDirection(engine::ui::TableView::Direction::Vertical);
    table->setVerticalFillOrder(engine::ui::TableView::VerticalFillOrder::TopDown);
    // In a window 960 high the list's y is 480 - 360 = 120.
    table->setPosition(0, win.height / 2 - kListOffsetBelowCentre);
    table->setDelegate(this);
    addChild(table, kListZOrder);

    addChild(makeCloseMenu([this](engine::Node* sender) { close(sender); }), kCloseZOrder);

    // A tap that starts a battle comes a quarter second after the list at the earliest (the
    // opening guard): time for a few frames' share each.
    m_battlePictures.startAfterFirstFrame(*this,
                                          [this] { return BattleScene::firstFramePictures(m_stageRecords); });
    return true;
}

void FightLayer::readJson() {
    char name[32];
    std::snprintf(name, sizeof name, "map_%d.json", m_cityIndex);
    m_stageRecords = readStageRecords(name);
}

void FightLayer::close(engine::Node*) {
    // The children go first, while the layer is certainly alive: removeFromParent may drop the
    // last reference to it, so nothing may use the layer afterwards.
    removeAllChildren(true);
    removeFromParent(true);
}

size_t FightLayer::numberOfCellsInTableView(engine::ui::TableView*) { return m_stageRecords.size(); }

engine::Size FightLayer::tableCellSizeForIndex(engine::ui::TableView*, size_t) {
    return {engine::Director::instance().getVisibleSize().width, kCellHeight};
}

engine::RefPtr<engine::ui::TableViewCell> FightLayer::tableCellAtIndex(engine::ui::TableView* table,
                                                                       size_t index) {
    const engine::JsonValue& record = m_stageRecords[index];
    const std::string name = record["name"].asString();
    const float width = engine::Director::instance().getWinSize().width;

    // Null means no spare cell is waiting and one has to be built. A cell that does come back
    // still shows another stage, so whatever depends on the stage must be set again below.
    engine::RefPtr<engine::ui::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = engine::create<engine::ui::TableViewCell>();
        auto background = engine::Sprite::create("cellbg.png");
        background->setAnchorPoint({0, 0});
        background->setPosition(0, 0);
        cell->addChild(background, 0, kBackgroundTag);

        auto nameLabel = engine::Label::create(name, "Arial", 32);
        nameLabel->setColor(engine::kRed);
        nameLabel->setPosition(width / 2, 120);
        cell->addChild(nameLabel, 0, kNameTag);

        auto rewardLabel = engine::Label::create(rewardText(record), "Arial", 24);
        rewardLabel->setColor(engine::kBlack);
        rewardLabel->setPosition(120, 100);
        cell->addChild(rewardLabel, 0, kRewardTag);

        // Created empty because the drop text is filled in after the branch, for new and reused
        // cells alike.
        auto dropLabel = engine::Label::create("", "Arial", 32);
        dropLabel->setColor(engine::kBlue);
        dropLabel->setPosition(width / 2, 60);
        cell->addChild(dropLabel, 0, kDropTag);
    } else {
        setLabelText(cell.get(), kNameTag, name);
        setLabelText(cell.get(), kRewardTag, rewardText(record));
    }
    setLabelText(cell.get(), kDropTag, stageDropText(record));
    markProgress(*cell, int(index));
    return cell;
}

// The seal is made once for a cell and then only shown or hidden, whereas a pointer is added only
// when the cell first stands for the next stage to win.
void FightLayer::markProgress(engine::Node& cell, int stage) const {
    const float x = engine::Director::instance().getWinSize().width - kMarkFromRight;
    engine::Node* seal = cell.getChildByTag(kWonTag);
    if (!seal) {
        auto sprite = engine::Sprite::create("won.png");
        sprite->setPosition(x, kWonSealY);
        cell.addChild(sprite, 1, kWonTag);
        seal = sprite.get();
    }
    seal->setVisible(StageProgress::won(m_cityIndex, stage));
    const bool next = StageProgress::nextStage(m_cityIndex, int(m_stageRecords.size())) == stage;
    engine::Node* pointer = cell.getChildByTag(kPointerTag);
    if (next && !pointer) addPointer(cell, {x, kPointerTipY}, 1);
    // The pointer was looked up before one could be added, so this touches only a pointer left
    // from an earlier use of the cell, hiding it if the new row is not the next stage.
    if (pointer) pointer->setVisible(next);
}

void FightLayer::tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) {
    // The index is copied now because the cell may stand for another row by the time the battle is
    // won.
    const int stage = int(cell->getIdx());
    BattleScene* battle = startBattle(m_stageRecords[stage], 0);
    if (!battle) return;
    // The list stays under the battle; a handle keeps it for the handler in any case.
    engine::RefPtr<FightLayer> self(this);
    engine::RefPtr<engine::ui::TableView> list(table);
    battle->setVictoryHandler([self, list, stage] {
        // Marking comes before the reload, since the reloaded rows ask StageProgress again which
        // stages are won and which is next.
        StageProgress::markWon(self->m_cityIndex, stage);
        list->reloadData();
    });
}
