/*
 * Picks one of up to three sprites from the item's enabled and selected state each time it is
 * drawn or inspected, so a state change needs no notice here. The normal image alone sets the
 * content size, and the selected one is made from its file name on first need.
 */
#include "engine/scene/MenuItemImage.h"

namespace engine {

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            Callback callback) {
    return create(normal, selected, std::string(), std::move(callback));
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            const std::string& disabled, Callback callback) {
    RefPtr<MenuItemImage> item = makeRef<MenuItemImage>();
    item->setNormalImageFile(normal);
    if (!selected.empty()) item->setSelectedImageFile(selected);
    if (!disabled.empty()) item->setDisabledImageFile(disabled);
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemImage::setNormalImage(RefPtr<Sprite> image) {
    m_normalImage = std::move(image);
    setContentSize(m_normalImage ? m_normalImage->getContentSize() : Size());
}

// Const because drawing reaches it through currentImage; the sprite made here is kept for later
// calls.
Sprite* MenuItemImage::getSelectedImage() const {
    if (!m_selectedImage && !m_selectedFile.empty()) m_selectedImage = Sprite::create(m_selectedFile);
    return m_selectedImage.get();
}

Sprite* MenuItemImage::currentImage() const {
    if (!isEnabled() && m_disabledImage) return m_disabledImage.get();
    // The file name counts too, as the sprite may not exist yet. A disabled item without a
    // disabled image falls through to the normal one, even while selected.
    if (isEnabled() && isSelected() && (m_selectedImage || !m_selectedFile.empty()))
        return getSelectedImage();
    return m_normalImage.get();
}

// Calling draw directly bypasses the sprite's visit, so its visibility and opacity are applied
// here: 128 over 128 gives 16384 / 255 = 64.
void MenuItemImage::draw(DrawList& list, const AffineTransform& world, uint8_t opacity) {
    // The images are not children: each sits at the item's origin, as its own content.
    Sprite* image = currentImage();
    if (image && image->isVisible())
        image->draw(list, world, uint8_t(unsigned(opacity) * image->getOpacity() / 255));
}

std::string MenuItemImage::displayedImage() const {
    Sprite* image = currentImage();
    return image ? image->displayedImage() : std::string();
}

} // namespace engine
