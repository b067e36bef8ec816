/*
 * Scrolls a list by moving one container node inside the view and keeping cells only for the
 * records that meet it. reloadData() turns the data source's sizes into a running table of start
 * positions. Later changes of offset go through setContentOffset(), which clamps and then lets
 * refreshCells() swap cells in and out. A drag moves that offset directly; after the release,
 * update() feeds it from the fling until the fling ends or the clamp stops it.
 */
#include "engine/ui/TableView.h"

#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"
#include "engine/scene/TouchDispatcher.h"
#include "engine/ui/ClipScope.h"
#include "engine/ui/TouchGeometry.h"

#include <algorithm>
#include <optional>

namespace engine::ui {

RefPtr<TableView> TableView::create(TableViewDataSource* dataSource, Size viewSize) {
    return engine::create<TableView>(dataSource, viewSize);
}

bool TableView::init(TableViewDataSource* dataSource, Size viewSize) {
    if (!Layer::init() || !dataSource) return false;
    m_dataSource = dataSource;
    setContentSize(viewSize);
    m_container = engine::create<Node>();
    addChild(m_container.get());
    setTouchEnabled(true);
    // Comes last because it reads the data source and the view size and sizes the container.
    reloadData();
    return true;
}

void TableView::setDirection(Direction direction) {
    m_direction = direction;
    reloadData();
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    m_fillOrder = order;
    reloadData();
}

void TableView::reloadData() {
    // Cells in use join the free queue before the data source is asked, so a reload can reuse them
    // at once.
    for (auto& cell : m_usedCells) {
        cell->removeFromParent();
        m_freeCells.push_back(cell);
    }
    m_usedCells.clear();
    size_t count = m_dataSource->numberOfCellsInTableView(this);
    // Running sums: heights 40, 60 and 50 give 0, 40, 100, 150. The extra last entry is the total
    // length and lets cellLength() read idx + 1 for the last cell. Negative sizes count as 0, so
    // the starts never decrease.
    m_starts.assign(1, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        Size size = m_dataSource->tableCellSizeForIndex(this, i);
        m_starts.push_back(m_starts.back() + std::max(0.0f, isVertical() ? size.height : size.width));
    }
    Size view = getViewSize();
    // A short list still gets a container as long as the view. That keeps minOffset() from rising
    // above 0, which std::clamp needs for its lower bound.
    float length = std::max(m_starts.back(), isVertical() ? view.height : view.width);
    m_container->setContentSize(isVertical() ? Size(view.width, length) : Size(length, view.height));
    m_container->setPosition(startOffset());
    refreshCells();
}

RefPtr<TableViewCell> TableView::dequeueCell() {
    if (m_freeCells.empty()) return nullptr;
    RefPtr<TableViewCell> cell = m_freeCells.front();
    m_freeCells.pop_front();
    return cell;
}

TableViewCell* TableView::cellAtIndex(size_t idx) const {
    for (auto& cell : m_usedCells)
        if (cell->getIdx() == idx) return cell.get();
    return nullptr;
}

Vec2 TableView::cellOrigin(size_t idx) const {
    if (!isVertical()) return {m_starts[idx], 0};
    if (m_fillOrder == VerticalFillOrder::BottomUp) return {0, m_starts[idx]};
    // The y axis points up while record 0 sits at the top, so a cell's lower edge is the container
    // height less the cell's end. With starts 0, 40, 100 in a container 100 high, record 0 lies at
    // 60 and record 1 at 0.
    return {0, m_container->getContentSize().height - m_starts[idx + 1]};
}

Vec2 TableView::minOffset() const {
    Size view = getViewSize();
    Size content = m_container->getContentSize();
    return {view.width - content.width, view.height - content.height};
}

Vec2 TableView::startOffset() const {
    // A top-down list starts at the lowest offset, where the tops of container and view meet:
    // content 150 high in a view 100 high starts at -50.
    bool fromTop = isVertical() && m_fillOrder == VerticalFillOrder::TopDown;
    return fromTop ? Vec2(0, minOffset().y) : Vec2(0, 0);
}

Vec2 TableView::getContentOffset() const { return m_container->getPosition(); }

void TableView::setContentOffset(Vec2 offset) {
    Vec2 low = minOffset();
    m_container->setPosition(std::clamp(offset.x, low.x, 0.0f), std::clamp(offset.y, low.y, 0.0f));
    refreshCells();
}

void TableView::refreshCells() {
    Vec2 offset = m_container->getPosition();
    // The negated offset is the view's near edge in container coordinates: at y = -50 a view 100
    // high shows 50 to 150.
    float low = isVertical() ? -offset.y : -offset.x;
    float high = low + (isVertical() ? getViewSize().height : getViewSize().width);
    size_t count = m_starts.size() - 1;
    auto inView = [&](size_t idx) {
        if (idx >= count) return false;
        float start = isVertical() ? cellOrigin(idx).y : cellOrigin(idx).x;
        return start < high && start + cellLength(idx) > low;
    };
    // Cells that left are queued before new ones are requested, so the data source can reuse them
    // in this same pass.
    std::erase_if(m_usedCells, [&](const RefPtr<TableViewCell>& cell) {
        if (inView(cell->getIdx())) return false;
        cell->removeFromParent();
        m_freeCells.push_back(cell);
        return true;
    });
    for (size_t idx = 0; idx < count; ++idx) {
        if (!inView(idx) || cellAtIndex(idx)) continue;
        RefPtr<TableViewCell> cell = m_dataSource->tableCellAtIndex(this, idx);
        if (!cell) continue;
        cell->setIdx(idx);
        cell->setPosition(cellOrigin(idx));
        // A cell already in the container is only repositioned; one under another parent is
        // detached first.
        if (cell->getParent() != m_container.get()) {
            if (cell->getParent()) cell->removeFromParent(false);
            m_container->addChild(cell.get());
        }
        m_usedCells.push_back(cell);
    }
}

TableViewCell* TableView::cellAt(Vec2 world) const {
    Vec2 local = m_container->convertToNodeSpace(world);
    for (auto& cell : m_usedCells) {
        Vec2 origin = cell->getPosition();
        // Only the scroll axis is compared, so a touch beside a narrow cell still hits its row.
        float along = isVertical() ? local.y - origin.y : local.x - origin.x;
        if (along >= 0 && along <= cellLength(cell->getIdx())) return cell.get();
    }
    return nullptr;
}

void TableView::registerWithTouchDispatcher() {
    Director::instance().getTouchDispatcher()->addTargetedDelegate(this, 0, true);
}

bool TableView::onTouchBegan(Touch* touch) {
    Vec2 location = touch->getLocation();
    if (!isVisibleInTree(*this) || !containsWorldPoint(*this, location)) return false;
    // One touch at a time: a new one replaces a touch whose end never came.
    takeTouchedCell();
    m_touchId = touch->getId();
    m_dragging = false;
    m_touchStart = m_lastTouch = location;
    // Sampled before the fling is stopped, because the choice of cell below depends on whether the
    // list was still moving.
    const bool wasCoasting = m_fling.isActive();
    m_fling.stop();
    unscheduleUpdate();
    m_touchedCell = wasCoasting ? nullptr : cellAt(location);
    if (m_touchedCell && m_delegate) m_delegate->tableCellHighlight(this, m_touchedCell.get());
    return true;
}

void TableView::onTouchMoved(Touch* touch) {
    // An empty m_touchId equals no id, so moves that follow an end or a cancel are ignored.
    if (touch->getId() != m_touchId) return;
    Vec2 location = touch->getLocation();
    // m_dragging stays set for the rest of the touch: coming back near the start does not make it
    // a tap again.
    if (!m_dragging && (location - m_touchStart).length() > kDragThreshold) {
        m_dragging = true;
        takeTouchedCell();
    }
    if (!m_dragging) return;
    // On the first drag step m_lastTouch is still the starting point, so the list catches up with
    // the travel made inside the threshold. Both points are converted to node space, so the
    // content follows the finger in a scaled table too.
    Vec2 delta = convertToNodeSpace(location) - convertToNodeSpace(m_lastTouch);
    m_lastTouch = location;
    if (isVertical())
        delta.x = 0;
    else
        delta.y = 0;
    m_fling.track(delta, Director::instance().getTotalTime());
    setContentOffset(getContentOffset() + delta);
}

void TableView::onTouchEnded(Touch* touch) {
    if (touch->getId() != m_touchId) return;
    m_touchId.reset();
    // The highlight ends before the tap is reported, and this reference keeps the cell alive while
    // the delegate runs. After a drag it is already null.
    RefPtr<TableViewCell> cell = takeTouchedCell();
    if (m_dragging && m_fling.release(Director::instance().getTotalTime()) && isRunning()) scheduleUpdate();
    if (!m_dragging && cell && m_delegate) m_delegate->tableCellTouched(this, cell.get());
}

void TableView::update(float dt) {
    const Vec2 wanted = getContentOffset() + m_fling.advance(dt);
    setContentOffset(wanted);
    if (getContentOffset() != wanted) m_fling.stop(); // reached the end of the list
    if (!m_fling.isActive()) unscheduleUpdate();
}

void TableView::onTouchCancelled(Touch* touch) {
    if (touch->getId() != m_touchId) return;
    m_touchId.reset();
    m_fling.stop();
    takeTouchedCell();
}

RefPtr<TableViewCell> TableView::takeTouchedCell() {
    // Emptied before the delegate is called, so a nested call cannot end the same highlight twice.
    RefPtr<TableViewCell> cell = std::exchange(m_touchedCell, nullptr);
    if (cell && m_delegate) m_delegate->tableCellUnhighlight(this, cell.get());
    return cell;
}

void TableView::visit(DrawList& list, const AffineTransform& parentWorld, uint8_t parentOpacity) {
    // The scope lasts until the function returns and so covers everything Layer::visit() draws; a
    // hidden table sets up none.
    std::optional<ClipScope> clip;
    if (isVisible()) clip.emplace(list, *this, parentWorld);
    Layer::visit(list, parentWorld, parentOpacity);
}

} // namespace engine::ui
