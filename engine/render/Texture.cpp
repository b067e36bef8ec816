#include "engine/render/Texture.h"

#include "engine/platform/Platform.h"

namespace engine {

namespace {
uint64_t nextTextureId() {
    static uint64_t next = 0;
    return ++next;
}
} // namespace

Texture::Texture(Image image, std::string name)
    : m_image(std::move(image)), m_name(std::move(name)), m_id(nextTextureId()) {}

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
