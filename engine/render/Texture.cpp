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

Texture::~Texture() {
    if (auto* backend = Platform::instance().renderBackend()) backend->forgetTexture(m_id);
}

} // namespace engine
