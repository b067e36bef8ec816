#pragma once

#include "engine/ui/Fling.h"
#include "engine/ui/Glide.h"
#include "engine/ui/Layout.h"

#include <vector>

namespace engine::ui {

/// Pages side by side, one shown at a time; a horizontal swipe turns to the next or previous
/// page. Each page takes the view's size. Clips to its size. Anchor (0, 0).
class PageView : public Layout {
public:
    using PageListener = std::function<void(PageView*)>;

    static RefPtr<PageView> create();
    bool init() override;

    /// Appends a page after the last one.
    void addPage(const RefPtr<Layout>& page);
    const std::vector<RefPtr<Layout>>& getPages() const { return m_pages; }
    /// The page shown (or being turned to); 0 when there are none.
    int getCurPageIndex() const { return m_current; }
    /// Turns to the page (clamped to the pages there are), gliding while in the running scene.
    void scrollToPage(int index);
    /// Replaces the listener told when the current page index changes.
    void addPageEventListener(PageListener listener) { m_listener = std::move(listener); }

    void setContentSize(Size size) override;
    void touchBegan(Vec2 world) override;
    void touchMoved(Vec2 world) override;
    void touchEnded(Vec2 world) override;
    void touchCancelled() override;
    bool takesOverDrags() const override { return true; }
    /// Glides to the current page.
    void update(float dt) override;

private:
    /// Puts page i at i view widths right of the offset.
    void placePages();

    std::vector<RefPtr<Layout>> m_pages;
    int m_current = 0;
    float m_offset = 0; ///< x of page 0; 0 or negative
    float m_touchStartX = 0, m_lastTouchX = 0;
    Glide m_glide;
    Fling m_flick; ///< only its release speed is used: a quick flick turns the page

    PageListener m_listener;
};

} // namespace engine::ui
