#pragma once

#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace engine {

/// A menu entry drawn with one of three images: normal, selected (while pressed) and disabled.
/// A missing selected or disabled image shows the normal one. Content size = the normal image's.
class MenuItemImage : public MenuItem {
public:
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        Callback callback);
    /// disabled may be empty for none.
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Callback callback);

    /// Replace an image (also from inside the item's own handler); the normal one sets the size.
    void setNormalImage(RefPtr<Sprite> image);
    void setSelectedImage(RefPtr<Sprite> image) {
        m_selectedImage = std::move(image);
        m_selectedFile.clear();
    }
    void setDisabledImage(RefPtr<Sprite> image) { m_disabledImage = std::move(image); }
    void setNormalImageFile(const std::string& file) { setNormalImage(Sprite::create(file)); }
    /// The picture decodes when it is first shown (or asked for): most items are never pressed.
    void setSelectedImageFile(const std::string& file) {
        m_selectedImage = nullptr;
        m_selectedFile = file;
    }
    void setDisabledImageFile(const std::string& file) { setDisabledImage(Sprite::create(file)); }
    Sprite* getNormalImage() const { return m_normalImage.get(); }
    Sprite* getSelectedImage() const;
    Sprite* getDisabledImage() const { return m_disabledImage.get(); }

    void draw(DrawList& list, const AffineTransform& world, uint8_t opacity) override;
    std::string displayedImage() const override;

private:
    /// The image for the current state, or null.
    Sprite* currentImage() const;

    RefPtr<Sprite> m_normalImage, m_disabledImage;
    mutable RefPtr<Sprite> m_selectedImage; ///< made from m_selectedFile on first need
    std::string m_selectedFile;
};

} // namespace engine
