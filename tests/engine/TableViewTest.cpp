/*
 * Checks how a table places its cells, reuses them while scrolling, and tells taps from drags and
 * flicks. One object serves as both data source and delegate and records what the table asks of it
 * and reports to it. The tests send touches through the fixture and then compare cell positions,
 * the content offset and those records. The fixture's probe counts touches that the table let
 * through, which shows what it claimed for itself.
 */
#include "engine/ui/TableView.h"
#include "tests/engine/UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

/// Cells 100 high in a 640 × 300 view; counts the cells it had to make.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    size_t numberOfCellsInTableView(TableView*) override { return count; }
    Size tableCellSizeForIndex(TableView*, size_t) override { return {640, 100}; }
    RefPtr<TableViewCell> tableCellAtIndex(TableView* table, size_t) override {
        // The table offers a cell that left the view, or null when it has none to spare. Only the
        // second case raises made, so that number shows how well cells are reused.
        RefPtr<TableViewCell> cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++made;
        }
        return cell;
    }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void tableCellHighlight(TableView*, TableViewCell*) override { ++highlights; }
    // Each end of a highlight cancels one start, so the total returns to zero only when they pair
    // up.
    void tableCellUnhighlight(TableView*, TableViewCell*) override { --highlights; }

    size_t count = 20;
    int made = 0;
    int highlights = 0;
    std::vector<size_t> touched;
};

class TableViewTest : public UiFixture {
protected:
    /// The table at (0, 200): its view spans y 200 to 500.
    RefPtr<TableView> addTable() {
        RefPtr<TableView> table = TableView::create(&rows, {640, 300});
        table->setPosition(0, 200);
        table->setDelegate(&rows);
        scene()->addChild(table);
        return table;
    }

    /// World y of a visible cell's lower edge; NAN when the record has no cell in view.
    static float cellBottom(TableView& table, size_t idx) {
        TableViewCell* cell = table.cellAtIndex(idx);
        // NAN equals no number, so a comparison with a missing cell fails as a normal expectation
        // instead of dereferencing null.
        return cell ? cell->convertToWorldSpace({0, 0}).y : NAN;
    }

    Rows rows;
};

TEST_F(TableViewTest, FillsFromTheTopAndMakesOnlyTheCellsInView) {
    RefPtr<TableView> table = addTable();
    // The view ends at y = 500, so the first cell of 100 has its lower edge at 400, and three
    // cells fill the 300 exactly.
    EXPECT_FLOAT_EQ(cellBottom(*table, 0), 400);
    EXPECT_FLOAT_EQ(cellBottom(*table, 2), 200);
    EXPECT_EQ(table->cellAtIndex(3), nullptr);
    EXPECT_EQ(rows.made, 3);

    rows.count = 2; // fewer records than the view holds: still at the top
    table->reloadData();
    EXPECT_FLOAT_EQ(cellBottom(*table, 0), 400);
    EXPECT_FLOAT_EQ(cellBottom(*table, 1), 300);
    EXPECT_EQ(rows.made, 3) << "reload reuses the cells";

    table->setVerticalFillOrder(TableView::VerticalFillOrder::BottomUp);
    // Filling from the bottom puts record 0 on the lower edge of the view, at 200, and record 1
    // above it.
    EXPECT_FLOAT_EQ(cellBottom(*table, 0), 200);
    EXPECT_FLOAT_EQ(cellBottom(*table, 1), 300);
}

TEST_F(TableViewTest, ScrollingReusesCellsThatLeftTheView) {
    RefPtr<TableView> table = addTable();
    // Ten drags of 200 ask for 2000 units, more than the 20 × 100 - 300 = 1700 the list can
    // scroll, so it has to stop at its end.
    for (int i = 0; i < 10; ++i)
        drag({320, 250}, {320, 450});
    EXPECT_FLOAT_EQ(cellBottom(*table, 19), 200) << "scrolled to the last record";
    EXPECT_EQ(table->cellAtIndex(0), nullptr);
    EXPECT_LE(rows.made, 4) << "three in view, one more while a cell is half out";
    for (size_t idx = 17; idx < 20; ++idx)
        EXPECT_NE(table->cellAtIndex(idx), nullptr) << idx;
    EXPECT_EQ(probe->began, 0) << "touches in the view are swallowed";
}

TEST_F(TableViewTest, TapWithoutScrollTouchesTheCellAndADragDoesNot) {
    RefPtr<TableView> table = addTable();
    // Record 1 lies between y 300 and 400, and record 2 between 200 and 300.
    tapAt({320, 350});            // record 1
    drag({320, 250}, {323, 256}); // within the tap slop: record 2
    EXPECT_EQ(rows.touched, (std::vector<size_t>{1, 2}));

    drag({320, 250}, {320, 300});
    EXPECT_EQ(rows.touched.size(), 2u) << "a drag scrolls and touches nothing";
    // The list followed the finger by 50, from 400 to 450.
    EXPECT_FLOAT_EQ(cellBottom(*table, 0), 450);
    EXPECT_EQ(rows.highlights, 0) << "every highlight ended";
}

// 20 rows of 100 in a 300 view: the offset runs from -1700 (top) to 0 (bottom).
TEST_F(TableViewTest, AFlickCoastsToTheEndAndATouchStopsACoastingListWithoutATap) {
    RefPtr<TableView> table = addTable();
    flick({320, 250}, {0, 30}, 6); // 180 units at over 2000 units/s
    const float released = table->getContentOffset().y;
    // Six moves of 30 shift the offset by 180, from -1700 to -1520, before any coasting is
    // counted.
    EXPECT_FLOAT_EQ(released, -1700 + 180);
    stepFrames(10);
    const float coasting = table->getContentOffset().y;
    EXPECT_GT(coasting, released);
    tapAt({320, 350});
    stepFrames(30);
    // Compared exactly, because the list may not creep on by even a fraction in the 30 frames
    // after the touch.
    EXPECT_EQ(table->getContentOffset().y, coasting) << "the touch stopped it";
    EXPECT_TRUE(rows.touched.empty()) << "and tapped no row";

    flick({320, 250}, {0, 80}, 6);
    // Enough frames for the coasting to die out, so the following tap meets a list at rest and
    // counts as a tap.
    stepFrames(240);
    EXPECT_EQ(table->getContentOffset().y, 0) << "stops at the end of the list";
    tapAt({320, 350});
    EXPECT_EQ(rows.touched.size(), 1u) << "a list at rest takes taps again";
}

TEST_F(TableViewTest, ClaimsOnlyTouchesInsideItsView) {
    RefPtr<TableView> table = addTable();
    // The view spans y 200 to 500, so 150 is below it and 550 above it, and both touches reach the
    // probe.
    tapAt({320, 150});
    tapAt({320, 550});
    EXPECT_EQ(probe->began, 2);
    // A hidden table claims nothing: the same point would hit record 1 if it were visible.
    table->setVisible(false);
    tapAt({320, 350});
    EXPECT_EQ(probe->began, 3);
    EXPECT_TRUE(rows.touched.empty());
}

} // namespace
