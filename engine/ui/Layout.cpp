/*
 * Draws a panel in layers: visit() sets up the clip around Widget::visit(), and draw() puts the
 * colour fill under the picture. The picture is a separate node that rebuildBackground() replaces
 * when the file, the nine-slice flag or the size changes.
 */
#include "engine/ui/Layout.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ClipScope.h"

namespace engine::ui {

RefPtr<Layout> Layout::create() { return engine::create<Layout>(); }

bool Layout::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0, 0});
    return true;
}

void Layout::setBackGroundImage(const std::string& file) {
    m_backgroundFile = file;
    rebuildBackground();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    if (enabled == m_backgroundScale9) return;
    m_backgroundScale9 = enabled;
    rebuildBackground();
}

void Layout::setContentSize(Size size) {
    Widget::setContentSize(size);
    // The new size must be stored first, as rebuildBackground() reads it back to stretch a
    // nine-slice picture.
    if (m_background) rebuildBackground();
}

void Layout::rebuildBackground() {
    m_background.reset();
    if (m_backgroundFile.empty()) return;
    if (m_backgroundScale9) {
        RefPtr<Scale9Sprite> sprite = Scale9Sprite::create(m_backgroundFile);
        sprite->setPreferredSize(getContentSize());
        m_background = sprite;
    } else {
        m_background = Sprite::create(m_backgroundFile);
    }
    centre(*m_background);
}

void Layout::draw(DrawList& list, const AffineTransform& world, uint8_t opacity) {
    Size size = getContentSize();
    if (m_backgroundColor) {
        DrawCommand fill;
        fill.kind = DrawCommand::Kind::Fill;
        fill.local = Rect(0, 0, size.width, size.height);
        fill.transform = world;
        fill.color = *m_backgroundColor;
        // Alpha 128 under opacity 128 gives 128 * 128 / 255 = 64; the product is an int, so it
        // does not overflow a byte.
        fill.color.a = uint8_t(fill.color.a * opacity / 255);
        list.add(fill);
    }
    if (m_background) m_background->visit(list, world, opacity);
}

void Layout::visit(DrawList& list, const AffineTransform& parentWorld, uint8_t parentOpacity) {
    // Lives to the end of the function, so that the scope covers the whole Widget::visit() below.
    std::optional<ClipScope> clip;
    if (m_clipping && isVisible()) clip.emplace(list, *this, parentWorld);
    Widget::visit(list, parentWorld, parentOpacity);
}

} // namespace engine::ui
