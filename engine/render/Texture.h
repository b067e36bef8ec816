#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/platform/Image.h"

#include <cstdint>
#include <string>

namespace engine {

/// Pixels that nodes draw from: a loaded image file or a rendered text. The backend uploads it
/// on first draw and keys its copy by id(); the destructor tells the backend to drop it.
class Texture : public Ref {
public:
    Texture(Image image, std::string name);
    ~Texture() override;

    uint64_t id() const { return m_id; }
    int pixelsWide() const { return m_image.width; }
    int pixelsHigh() const { return m_image.height; }
    /// Size in design units (one pixel per unit).
    Size contentSize() const { return Size(float(m_image.width), float(m_image.height)); }
    const Image& image() const { return m_image; }
    /// The file name it was loaded from, or a description for generated textures.
    const std::string& name() const { return m_name; }
    /// Every pixel has full alpha (worked out once, on first ask).
    bool isOpaque() const;

private:
    Image m_image;
    mutable int m_opaque = -1; // -1: not yet known
    std::string m_name;
    uint64_t m_id;
};

} // namespace engine
