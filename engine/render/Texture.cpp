/*
 * Keeps a texture's pixels in memory only while they are needed. uploaded() frees them when
 * m_source can supply them again, pixelsForUpload() reads them back, and image() sets m_keep so
 * that later uploads no longer free them.
 */
#include "engine/render/Texture.h"

#include "engine/platform/Platform.h"

namespace engine {

namespace {
uint64_t nextTextureId() {
    static uint64_t next = 0;
    return ++next;
}
} // namespace

// The size is read from m_image, which is declared first and so already holds the moved image.
Texture::Texture(Image image, std::string name, PixelSource source)
    : m_image(std::move(image)), m_width(m_image.width), m_height(m_image.height),
      m_source(std::move(source)), m_name(std::move(name)), m_id(nextTextureId()) {}

const Image& Texture::pixelsForUpload() const {
    // An image that comes back with another size is ignored, since m_width and m_height are fixed;
    // the returned image then has no pixels.
    if (!holdsPixels() && m_source)
        if (std::optional<Image> again = m_source();
            again && again->width == m_width && again->height == m_height)
            m_image = std::move(*again);
    return m_image;
}

const Image& Texture::image() const {
    m_keep = true;
    return pixelsForUpload();
}

void Texture::uploaded() const {
    if (m_keep || !m_source || !holdsPixels()) return;
    // Work out the opacity now: a first scan after the pixels are gone would find an empty buffer
    // and answer false.
    isOpaque();
    std::vector<uint8_t>().swap(m_image.rgba); // clear() would keep the capacity
}

bool Texture::isOpaque() const {
    if (m_opaque < 0) {
        bool opaque = !m_image.rgba.empty();
        for (size_t i = 3; opaque && i < m_image.rgba.size(); i += 4)
            opaque = m_image.rgba[i] == 255;
        m_opaque = opaque ? 1 : 0;
    }
    return m_opaque == 1;
}

Texture::~Texture() {
    if (auto* backend = Platform::instance().renderBackend()) backend->forgetTexture(m_id);
}

} // namespace engine
