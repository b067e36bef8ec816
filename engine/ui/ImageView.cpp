/*
 * Keeps a single renderer node in step with the picture file, the nine-slice flag and the
 * requested size: a change to one of these replaces the node, and draw() visits it.
 */
#include "engine/ui/ImageView.h"

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

namespace engine::ui {

RefPtr<ImageView> ImageView::create(const std::string& file) { return engine::create<ImageView>(file); }

bool ImageView::init(const std::string& file) {
    if (!Widget::init()) return false;
    m_file = file;
    rebuildRenderer();
    return true;
}

void ImageView::loadTexture(const std::string& file) {
    m_file = file;
    rebuildRenderer();
}

void ImageView::setScale9Enabled(bool enabled) {
    if (enabled == m_scale9) return;
    m_scale9 = enabled;
    rebuildRenderer();
}

void ImageView::setContentSize(Size size) {
    m_requestedSize = size;
    // With no renderer yet the size is only remembered; the rebuild in init() picks it up.
    if (m_renderer) rebuildRenderer();
}

void ImageView::setColor(Color3B color) {
    Widget::setColor(color);
    if (m_renderer) m_renderer->setColor(color);
}

void ImageView::draw(DrawList& list, const AffineTransform& world, uint8_t opacity) {
    if (m_renderer) m_renderer->visit(list, world, opacity);
}

void ImageView::rebuildRenderer() {
    if (m_file.empty()) {
        m_renderer = Sprite::create();
    } else if (m_scale9) {
        RefPtr<Scale9Sprite> sprite = Scale9Sprite::create(m_file);
        if (m_requestedSize.width > 0 && m_requestedSize.height > 0)
            sprite->setPreferredSize(m_requestedSize);
        m_renderer = sprite;
    } else {
        m_renderer = Sprite::create(m_file);
    }
    // A fresh node knows nothing of the widget's tint, so without this a setColor() would be lost
    // at the next rebuild.
    m_renderer->setColor(getColor());
    fitTo(*m_renderer);
}

} // namespace engine::ui
