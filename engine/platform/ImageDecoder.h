#pragma once

#include "engine/platform/Image.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// Decodes image files (PNG at least). Implemented by the platform backend.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    /// The pixels of an image file's bytes; empty when they are not an image it reads.
    virtual std::optional<Image> decode(const std::vector<uint8_t>& fileBytes) = 0;
    /// Writes pixels as a PNG file; false on failure.
    virtual bool savePng(const Image& image, const std::string& path) = 0;

    /// A decode that any thread may run, needing nothing of this object; empty when decoding
    /// must stay on the caller's thread.
    using ConcurrentDecode = std::function<std::optional<Image>(const std::vector<uint8_t>&)>;
    virtual ConcurrentDecode concurrentDecode() const { return {}; }
};

} // namespace engine
