#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/Fling.h"
#include "engine/ui/ScrollDirection.h"
#include "engine/ui/TableViewCell.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

#include <deque>
#include <optional>
#include <vector>

namespace engine::ui {

/// A scrolling list of cells from a data source. Only the cells in view exist; a cell that
/// scrolls out waits in a queue for dequeueCell(). While in the running scene it is a targeted
/// touch handler at priority 0 that claims, and swallows, a touch inside its view; a tap that did
/// not scroll tells the delegate which cell it hit, and a flick coasts on. A touch that stops a
/// coasting list taps nothing. Its position is its lower-left corner, its
/// content size the view size; it clips its cells to the view.
class TableView : public Layer {
public:
    using Direction = ScrollDirection;
    enum class VerticalFillOrder { TopDown, BottomUp };

    /// The data source must outlive the table (usually the layer that holds it). Loads the cells.
    static RefPtr<TableView> create(TableViewDataSource* dataSource, Size viewSize);
    bool init(TableViewDataSource* dataSource, Size viewSize);

    /// The delegate must outlive the table, or be replaced with null first.
    void setDelegate(TableViewDelegate* delegate) { m_delegate = delegate; }
    /// Vertical (the default) or Horizontal; Both scrolls vertically. Reloads the cells.
    void setDirection(Direction direction);
    Direction getDirection() const { return m_direction; }
    /// TopDown puts record 0 at the top, BottomUp at the bottom. Reloads the cells.
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }
    Size getViewSize() const { return getContentSize(); }

    /// Asks the data source again for everything and scrolls back to the start (record 0).
    void reloadData();
    /// A cell that scrolled out of view, to be refilled by the data source; null when none waits.
    RefPtr<TableViewCell> dequeueCell();
    /// The cell showing record idx while it is in view; null otherwise.
    TableViewCell* cellAtIndex(size_t idx) const;
    /// Where the cells' container sits in the view (0 or negative along the scroll axis).
    Vec2 getContentOffset() const;
    /// Scrolls, clamped to the content, and refills the view.
    void setContentOffset(Vec2 offset);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    /// Coasts on after a flick.
    void update(float dt) override;
    void visit(DrawList& list, const AffineTransform& parentWorld, uint8_t parentOpacity) override;

private:
    bool isVertical() const { return m_direction != Direction::Horizontal; }
    /// Length of cell idx along the scroll axis.
    float cellLength(size_t idx) const { return m_starts[idx + 1] - m_starts[idx]; }
    /// Lower-left corner of cell idx in the container.
    Vec2 cellOrigin(size_t idx) const;
    Vec2 minOffset() const;
    Vec2 startOffset() const;
    /// Queues the cells that left the view and asks for the ones that entered it.
    void refreshCells();
    TableViewCell* cellAt(Vec2 world) const;
    /// Ends the highlight of the cell under the touch, if any, and hands the cell back.
    RefPtr<TableViewCell> takeTouchedCell();

    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_delegate = nullptr;
    Direction m_direction = Direction::Vertical;
    VerticalFillOrder m_fillOrder = VerticalFillOrder::TopDown;
    RefPtr<Node> m_container;    ///< holds the cells; sized to the content, at least the view
    std::vector<float> m_starts; ///< start of each cell along the axis, then the total length
    std::vector<RefPtr<TableViewCell>> m_usedCells;
    std::deque<RefPtr<TableViewCell>> m_freeCells;

    std::optional<int> m_touchId; ///< the touch this table holds
    bool m_dragging = false;
    Vec2 m_touchStart, m_lastTouch;
    RefPtr<TableViewCell> m_touchedCell;
    Fling m_fling;
};

} // namespace engine::ui
