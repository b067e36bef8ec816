#include "engine/render/TextureCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"

namespace engine {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

std::optional<Image> TextureCache::decodeFile(const std::string& name) {
    auto* decoder = Platform::instance().imageDecoder();
    auto bytes = FileUtils::instance().getFileData(name);
    std::optional<Image> image;
    if (decoder && !bytes.empty()) image = decoder->decode(bytes);
    if (!image || image->width <= 0 || image->height <= 0) return std::nullopt;
    return image;
}

RefPtr<Texture> TextureCache::addImage(const std::string& name) {
    if (auto found = m_textures.find(name); found != m_textures.end()) return found->second;
    // No name means no picture (a record without one), not a missing file.
    if (name.empty() || m_unavailable.count(name)) return {};

    std::optional<Image> image = decodeFile(name);
    if (!image) {
        m_unavailable.insert(name);
        reportMissingResource(name);
        return {};
    }
    // Read back from where it was found, whatever the search paths are by then.
    const std::string path = FileUtils::instance().fullPathForFilename(name);
    auto texture = makeRef<Texture>(std::move(*image), name, [path] { return decodeFile(path); });
    m_textures.emplace(name, texture);
    return texture;
}

void TextureCache::removeAll() {
    m_textures.clear();
    m_unavailable.clear();
}

} // namespace engine
