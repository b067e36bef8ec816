#include "engine/sdl/SdlImageDecoder.h"

#include "engine/base/Log.h"
#include "engine/render/PngSize.h"
#include "engine/sdl/PngWriter.h"
#if CINNABAR_HAS_LIBDEFLATE
#include "engine/sdl/libdeflate/PngReader.h"
#endif

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <mutex>

namespace engine {

namespace {
// SDL2_image writes its global flags, unlocked, on every PNG it reads (its PNG reader calls
// IMG_Init each time): one decode through it at a time. The game's own files go to PngReader,
// which shares nothing, and still decode side by side.
std::mutex g_sdlImageLock;
} // namespace

// SDL_image stays initialised for the life of the process: another decoder may share it. Workers
// decode from now on, so what SDL sets up on first use in steps another thread could see half
// done is set up here: the error text's per-thread slot and the CPU's features.
SdlImageDecoder::SdlImageDecoder() {
    const std::lock_guard<std::mutex> lock(g_sdlImageLock);
    SDL_ClearError();
    SDL_SIMDGetAlignment();
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        logLine(std::string("PNG support unavailable: ") + IMG_GetError());
}

std::optional<Image> SdlImageDecoder::decode(const std::vector<uint8_t>& fileBytes) {
    return decodeBytes(fileBytes);
}

std::optional<Image> SdlImageDecoder::decodeBytes(const std::vector<uint8_t>& fileBytes) {
    // SDL2_image takes the memory for the size a header claims before it reads the data (a
    // header of 40,000 x 40,000 over a few bytes asked for 6 GB), and never came back from a
    // file cut after a chunk that libpng only warns about.
    if (!pngIsWhole(fileBytes)) return std::nullopt;
#if CINNABAR_HAS_LIBDEFLATE
    if (std::optional<Image> image = PngReader::read(fileBytes)) return image;
#endif
    return decodeWithSdl(fileBytes);
}

std::optional<Image> SdlImageDecoder::decodeWithSdl(const std::vector<uint8_t>& fileBytes) {
    const std::lock_guard<std::mutex> lock(g_sdlImageLock);
    if (fileBytes.empty()) return std::nullopt;
    // PNG alone, whatever the bytes look like: the game ships nothing else, the phone's and the
    // browser's SDL2_image read nothing else, and the desktop's SVG reader leaked on bytes that
    // only began like an SVG file.
    SDL_RWops* stream = SDL_RWFromConstMem(fileBytes.data(), int(fileBytes.size()));
    SDL_Surface* loaded = stream ? IMG_LoadPNG_RW(stream) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!loaded) return std::nullopt;
    // Most of the game's pictures decode as RGBA already: no conversion then.
    SDL_Surface* rgba = loaded->format->format == SDL_PIXELFORMAT_RGBA32
                            ? loaded
                            : SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba != loaded) SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;

    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    const size_t rowBytes = size_t(image.width) * 4;
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    if (size_t(rgba->pitch) == rowBytes) {
        image.rgba.assign(pixels, pixels + rowBytes * size_t(image.height));
    } else {
        image.rgba.reserve(rowBytes * size_t(image.height));
        for (int y = 0; y < image.height; ++y) {
            const uint8_t* row = pixels + size_t(y) * size_t(rgba->pitch);
            image.rgba.insert(image.rgba.end(), row, row + rowBytes);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::optional<Image> SdlImageDecoder::decodeOnWorker(const std::vector<uint8_t>& fileBytes) {
    std::optional<Image> image = decodeBytes(fileBytes);
    // SDL frees its per-thread data only for threads it made; the worker is not one.
    SDL_TLSCleanup();
    return image;
}

bool SdlImageDecoder::savePng(const Image& image, const std::string& path) {
    const auto bytes = PngWriter::encode(image);
    if (!bytes) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes->data()), std::streamsize(bytes->size()));
    // Closing flushes what is still buffered, so the check after it also catches a late write
    // error, as well as a file that did not open.
    file.close();
    if (!file) logLine("could not write " + path);
    return bool(file);
}

} // namespace engine
