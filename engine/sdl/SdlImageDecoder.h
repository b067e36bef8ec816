#pragma once

#include "engine/platform/ImageDecoder.h"

namespace engine {

/// PNG files to RGBA pixels (the game's own kind through PngReader, where the build has it, every
/// other through SDL2_image), and pixels to PNG files written fast (PngWriter).
class SdlImageDecoder : public ImageDecoder {
public:
    SdlImageDecoder();

    std::optional<Image> decode(const std::vector<uint8_t>& fileBytes) override;
    bool savePng(const Image& image, const std::string& path) override;
    /// SDL2_image decodes from memory on any thread once initialised (here, in the constructor);
    /// a build without threads (the browser's) decodes on the caller's.
    ConcurrentDecode concurrentDecode() const override {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        return {};
#else
        return &decodeOnWorker;
#endif
    }

    /// SDL2_image's reading alone, without the faster reader of the game's own kind of file
    /// (which hands every other file to it).
    static std::optional<Image> decodeWithSdl(const std::vector<uint8_t>& fileBytes);

private:
    static std::optional<Image> decodeBytes(const std::vector<uint8_t>& fileBytes);
    /// decodeBytes on a thread SDL did not make: frees what SDL kept for that thread (its error text).
    static std::optional<Image> decodeOnWorker(const std::vector<uint8_t>& fileBytes);
};

} // namespace engine
