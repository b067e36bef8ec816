#include "engine/render/TextureCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RenderBackend.h"
#include "engine/render/PngSize.h"
#include "engine/render/TextureWork.h"

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <future>
#include <vector>

namespace engine {

namespace {
// Sixteen times the game's largest picture; a picture that fails to decode costs at most 64 MiB.
constexpr size_t kMaxConcurrentPixels = size_t(4096) * 4096;
// Pictures and their copies are buffers of a few hundred KiB to a few MiB, made and dropped as
// pages come and go, often on other threads. glibc would keep them in its heaps (and one heap a
// decoding thread) after the first was freed, so a tour of the pages grew the process by tens of
// MiB that nothing used; from this size up, buffers come from the system and go back to it. Set
// as the program loads, before a large roster's load frees its buffers into the heap.
#ifdef __GLIBC__
constexpr int kOwnMappingFrom = 256 << 10;
[[maybe_unused]] const bool g_ownMapping = mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom) == 1;
// The decoding threads share one heap beside the game thread's: a heap of each thread's own
// kept some 130 KiB after its pictures were done, and there were eight of them.
constexpr int kHeaps = 2;
[[maybe_unused]] const bool g_sharedHeaps = mallopt(M_ARENA_MAX, kHeaps) == 1;
#endif
} // namespace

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

RefPtr<Texture> TextureCache::decodeAnew(const std::string& name, std::vector<uint8_t> bytes) {
    // Read back from where it was found, whatever the search paths are by then.
    const std::string path = FileUtils::instance().fullPathForFilename(name);
    Texture::PixelSource readBack = [path] { return decodeFile(path); };
    auto* decoder = Platform::instance().imageDecoder();
    ImageDecoder::ConcurrentDecode decode = decoder ? decoder->concurrentDecode() : nullptr;
    // The pictures of a page decode side by side while the page is built; its first frame waits
    // for them. A header may claim any size: past kMaxConcurrentPixels the picture decodes here,
    // so that one whose data does not decode is refused rather than filled in at that size.
    const auto size = decode ? pngSize(bytes) : std::nullopt;
    if (size && size_t(size->first) * size_t(size->second) <= kMaxConcurrentPixels) {
        auto pending =
            std::async(std::launch::async, [decode, bytes = std::move(bytes)] { return decode(bytes); });
        return makeRef<Texture>(size->first, size->second, name, std::move(readBack), std::move(pending));
    }
    std::optional<Image> image;
    if (decoder && !bytes.empty()) {
        TextureWork::DecodeWait wait;
        image = decoder->decode(bytes);
    }
    if (!image || image->width <= 0 || image->height <= 0) return {};
    return makeRef<Texture>(std::move(*image), name, std::move(readBack));
}

RefPtr<Texture> TextureCache::addImage(const std::string& name) {
    if (auto found = m_textures.find(name); found != m_textures.end()) {
        found->second.lastAsked = ++m_asks;
        return found->second.texture;
    }
    // No name means no picture (a record without one), not a missing file.
    if (name.empty() || m_unavailable.count(name)) return {};
    if (!FileUtils::instance().isResourceName(name)) {
        m_unavailable.insert(name);
        return {};
    }

    RefPtr<Texture> texture = decodeAnew(name, FileUtils::instance().getFileData(name));
    if (!texture) {
        m_unavailable.insert(name);
        reportMissingResource(name);
        return {};
    }
    insert(name, texture);
    evictOverLimit();
    return texture;
}

void TextureCache::insert(const std::string& name, RefPtr<Texture> texture) {
    const size_t bytes = size_t(texture->pixelsWide()) * size_t(texture->pixelsHigh()) * 4;
    m_textures.emplace(name, Entry{std::move(texture), bytes, ++m_asks});
    m_bytes += bytes;
}

void TextureCache::prepare(const std::string& name) { m_wanted.push_back(name); }

void TextureCache::workAhead() {
    for (const std::string& name : m_wantedEarlier)
        startPreparing(name);
    m_wantedEarlier.swap(m_wanted);
    m_wanted.clear();
    uploadPrepared();
}

void TextureCache::startPreparing(const std::string& name) {
    auto* decoder = Platform::instance().imageDecoder();
    if (!decoder || !decoder->concurrentDecode() || name.empty() || m_textures.count(name) ||
        m_unavailable.count(name) || !FileUtils::instance().isResourceName(name))
        return;
    std::vector<uint8_t> bytes = FileUtils::instance().getFileData(name);
    const auto size = pngSize(bytes);
    if (!size || m_bytes + size_t(size->first) * size_t(size->second) * 4 > m_byteLimit) return;
    if (RefPtr<Texture> texture = decodeAnew(name, std::move(bytes))) {
        insert(name, std::move(texture));
        m_toUpload.push_back(name);
    }
}

void TextureCache::uploadPrepared() {
    RenderBackend* backend = Platform::instance().renderBackend();
    for (auto it = m_toUpload.begin(); it != m_toUpload.end(); ++it) {
        auto found = m_textures.find(*it);
        if (found != m_textures.end() && !found->second.texture->isDecoded()) continue;
        if (found != m_textures.end() && backend) backend->upload(*found->second.texture);
        m_toUpload.erase(it);
        return;
    }
}

void TextureCache::setByteLimit(size_t bytes) {
    m_byteLimit = bytes;
    evictOverLimit();
}

void TextureCache::evictOverLimit() {
    if (m_bytes <= m_byteLimit) return;
    // Only the cache's own handle left: no node shows it, so no frame draws it.
    std::vector<std::map<std::string, Entry>::iterator> unheld;
    for (auto it = m_textures.begin(); it != m_textures.end(); ++it)
        if (it->second.texture->referenceCount() == 1) unheld.push_back(it);
    std::sort(unheld.begin(), unheld.end(),
              [](const auto& a, const auto& b) { return a->second.lastAsked < b->second.lastAsked; });
    for (auto it : unheld) {
        if (m_bytes <= m_byteLimit) break;
        m_bytes -= it->second.bytes;
        m_textures.erase(it);
    }
}

void TextureCache::removeAll() {
    m_textures.clear();
    m_unavailable.clear();
    m_wanted.clear();
    m_wantedEarlier.clear();
    m_toUpload.clear();
    m_bytes = 0;
}

} // namespace engine
