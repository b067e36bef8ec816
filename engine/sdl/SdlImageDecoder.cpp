#include "engine/sdl/SdlImageDecoder.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

// SDL_image stays initialised for the life of the process: another decoder may share it.
SdlImageDecoder::SdlImageDecoder() {
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        logLine(std::string("PNG support unavailable: ") + IMG_GetError());
}

std::optional<Image> SdlImageDecoder::decode(const std::vector<uint8_t>& fileBytes) {
    if (fileBytes.empty()) return std::nullopt;
    SDL_RWops* stream = SDL_RWFromConstMem(fileBytes.data(), int(fileBytes.size()));
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;

    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(size_t(image.width) * size_t(image.height) * 4);
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    size_t rowBytes = size_t(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.rgba.data() + size_t(y) * rowBytes, pixels + size_t(y) * size_t(rgba->pitch),
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool SdlImageDecoder::savePng(const Image& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < size_t(image.width) * size_t(image.height) * 4)
        return false;
    // SDL only reads the pixels here; the surface does not outlive this call.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!saved) logLine("could not write " + path + ": " + IMG_GetError());
    return saved;
}

} // namespace engine
