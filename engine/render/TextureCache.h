#pragma once

#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace engine {

/// Image files loaded once per name, shared by every node that shows them. The pictures that no
/// node holds any more stay for a page shown again, within a limit in bytes (the pixels of the
/// textures held); past it the least recently asked for of them go, and decode again from
/// their files when next asked for. A texture a node holds (every picture the frame draws) is
/// never let go.
class TextureCache {
public:
    /// The default limit of the cache.
    static constexpr size_t kDefaultByteLimit = size_t(8) << 20;

    static TextureCache& instance();

    /// The texture of an image resource; empty (and one diagnostic line per name) when the
    /// file is missing or does not decode.
    RefPtr<Texture> addImage(const std::string& name);
    /// Has a picture decoded ahead of need, on another thread, from the next frame on, and
    /// uploaded in a later frame, so that the page that shows it first draws at once: for the
    /// pictures of the pages a tap away. Only where it fits within the limit (a guess pushes no
    /// picture out) and where decoding can leave the game thread; nothing for a picture already
    /// here or a missing one.
    void prepare(const std::string& name);
    /// The Director's call at the end of every frame: starts the decoding of the pictures asked
    /// for by prepare() in an earlier frame (the frame of the tap that opened a page has enough
    /// to do), and uploads one prepared picture whose pixels are ready.
    void workAhead();
    /// Forgets every texture and reported name (tests).
    void removeAll();

    /// Lets pictures nobody holds go until the cache is within the limit, and keeps it there.
    void setByteLimit(size_t bytes);
    /// The bytes of the pixels of every texture the cache holds, held by nodes or not.
    size_t bytes() const { return m_bytes; }
    /// The cache holds the name's texture now.
    bool holds(const std::string& name) const { return m_textures.count(name) > 0; }

private:
    struct Entry {
        RefPtr<Texture> texture;
        size_t bytes;
        uint64_t lastAsked; ///< the ask counter when it was last asked for
    };
    /// The pixels of an image file (a name or a path), or none.
    static std::optional<Image> decodeFile(const std::string& file);
    /// The texture of an image file just read, decoding on another thread where it can; empty
    /// when it is missing or is no picture.
    static RefPtr<Texture> decodeAnew(const std::string& name, std::vector<uint8_t> bytes);
    /// Reads and starts decoding a picture that prepare() asked for.
    void startPreparing(const std::string& name);
    /// Uploads the first prepared picture whose pixels are ready.
    void uploadPrepared();
    /// Keeps a texture just made under its name.
    void insert(const std::string& name, RefPtr<Texture> texture);
    /// Lets the least recently asked for pictures nobody else holds go while over the limit.
    void evictOverLimit();

    std::map<std::string, Entry> m_textures;
    std::set<std::string> m_unavailable;      ///< names already reported, not read again
    std::vector<std::string> m_wanted;        ///< asked for by prepare() this frame
    std::vector<std::string> m_wantedEarlier; ///< and in the frame before, to start now
    std::deque<std::string> m_toUpload;       ///< decoding ahead of need, in the order asked for
    size_t m_bytes = 0;
    size_t m_byteLimit = kDefaultByteLimit;
    uint64_t m_asks = 0;
};

} // namespace engine
