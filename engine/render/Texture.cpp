#include "engine/render/Texture.h"

#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/TextureWork.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
uint64_t nextTextureId() {
    static uint64_t next = 0;
    return ++next;
}

// A picture with no transparent pixel is looked at whole: its pixels are ANDed a block at a time,
// which the compiler does many at once, and only each block's alpha is tested.
bool everyAlphaIsFull(const std::vector<uint8_t>& rgba) {
    constexpr size_t kBlock = 64;
    const size_t pixels = rgba.size() / 4;
    const uint8_t* p = rgba.data();
    for (size_t at = 0; at < pixels; at += kBlock) {
        const size_t count = std::min(kBlock, pixels - at);
        uint32_t all = ~uint32_t(0);
        for (size_t i = 0; i < count; ++i) {
            uint32_t pixel;
            std::memcpy(&pixel, p + (at + i) * 4, 4);
            all &= pixel;
        }
        uint8_t channels[4];
        std::memcpy(channels, &all, 4);
        if (channels[3] != 255) return false;
    }
    return true;
}
} // namespace

// The size is read from m_image, which is declared first and so already holds the moved image.
Texture::Texture(Image image, std::string name, PixelSource source)
    : m_image(std::move(image)), m_width(m_image.width), m_height(m_image.height),
      m_source(std::move(source)), m_name(std::move(name)), m_id(nextTextureId()) {}

Texture::Texture(int width, int height, std::string name, PixelSource source,
                 std::future<std::optional<Image>> pending)
    : m_pending(std::move(pending)), m_width(width), m_height(height), m_source(std::move(source)),
      m_name(std::move(name)), m_id(nextTextureId()) {}

void Texture::settle() const {
    if (!m_pending.valid()) return;
    std::optional<Image> image;
    if (isDecoded()) {
        image = m_pending.get();
    } else {
        TextureWork::DecodeWait wait;
        image = m_pending.get();
    }
    if (image && image->width == m_width && image->height == m_height) {
        m_image = std::move(*image);
        return;
    }
    logLine("could not decode " + m_name);
    m_image = Image{m_width, m_height, std::vector<uint8_t>(size_t(m_width) * size_t(m_height) * 4, 0)};
}

const Image& Texture::pixelsForUpload() const {
    settle();
    if (!holdsPixels() && m_source) {
        TextureWork::DecodeWait wait;
        if (std::optional<Image> again = m_source();
            again && again->width == m_width && again->height == m_height)
            m_image = std::move(*again);
    }
    return m_image;
}

const Image& Texture::image() const {
    m_keep = true;
    return pixelsForUpload();
}

void Texture::uploaded() const {
    settle();
    if (m_keep || !m_source || !holdsPixels()) return;
    isOpaque();
    std::vector<uint8_t>().swap(m_image.rgba); // clear() would keep the capacity
}

bool Texture::isOpaque() const {
    settle();
    if (m_opaque < 0) {
        // Asked by the first frame that draws it, where a large picture's scan would cost that
        // frame: the decoder may know already.
        m_opaque = !m_image.rgba.empty() && (m_image.opaque || everyAlphaIsFull(m_image.rgba)) ? 1 : 0;
    }
    return m_opaque == 1;
}

Texture::~Texture() {
    s_bytesLetGo.fetch_add(size_t(m_width) * size_t(m_height) * 4, std::memory_order_relaxed);
    if (auto* backend = Platform::instance().renderBackend()) backend->forgetTexture(m_id);
}

} // namespace engine
