#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/platform/Image.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <string>

namespace engine {

/// Pixels that nodes draw from: a loaded image file or a rendered text. The backend uploads it
/// on first draw and keys its copy by id(); the destructor tells the backend to drop it. A
/// texture that can read its pixels back (a file's) lets them go once uploaded, so only the
/// backend's copy stays; they come back when asked for or when the backend uploads again.
class Texture : public Ref {
public:
    /// Reads the pixels again (a file texture decodes its file); empty when they cannot be.
    using PixelSource = std::function<std::optional<Image>()>;

    Texture(Image image, std::string name, PixelSource source = {});
    /// A texture of a known size whose pixels another thread is still decoding; whatever needs
    /// them waits for them. Pixels that fail to come are transparent (and one line tells).
    Texture(int width, int height, std::string name, PixelSource source,
            std::future<std::optional<Image>> pending);
    ~Texture() override;

    uint64_t id() const { return m_id; }
    int pixelsWide() const { return m_width; }
    int pixelsHigh() const { return m_height; }
    /// Size in design units (one pixel per unit).
    Size contentSize() const { return Size(float(m_width), float(m_height)); }
    /// The pixels, read back if they were let go; from then on they are kept (whoever asks for
    /// them is likely to ask again).
    const Image& image() const;
    /// The pixels for an upload, read back if they were let go, without keeping them.
    const Image& pixelsForUpload() const;
    /// Called by the backend once it holds its own copy: lets the pixels go if they can be read
    /// back and nobody asked for them.
    void uploaded() const;
    /// The pixels are in memory here (not only in the backend).
    bool holdsPixels() const {
        settle();
        return m_image.rgba.capacity() > 0;
    }
    /// The pixels are here or were uploaded: nothing would wait for another thread's decoding.
    bool isDecoded() const {
        return !m_pending.valid() || m_pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    /// The file name it was loaded from, or a description for generated textures.
    const std::string& name() const { return m_name; }
    /// Every pixel has full alpha (worked out once, on first ask or before the pixels go).
    bool isOpaque() const;
    /// The bytes of the pixels (width x height x 4) of every texture destroyed so far.
    static size_t bytesLetGo() { return s_bytesLetGo.load(std::memory_order_relaxed); }

private:
    /// Takes the pixels of a pending decode, waiting for them.
    void settle() const;

    mutable std::future<std::optional<Image>> m_pending;
    mutable Image m_image;
    int m_width, m_height;
    PixelSource m_source;
    mutable bool m_keep = false; // someone asked for the pixels
    mutable int m_opaque = -1;   // -1: not yet known
    std::string m_name;
    uint64_t m_id;
    static inline std::atomic<size_t> s_bytesLetGo{0};
};

} // namespace engine
