/*
 * Fills the platform's image decoder and text rasterizer slots, each checked on its own, so one
 * already filled does not keep the other empty.
 */
#include "engine/sdl/HeadlessPlatform.h"

#include "engine/platform/Platform.h"
#include "engine/sdl/SdlImageDecoder.h"
#include "engine/sdl/SdlTextRasterizer.h"

#include <memory>

namespace engine {

void installHeadlessPlatform() {
    Platform& platform = Platform::instance();
    if (!platform.imageDecoder()) platform.setImageDecoder(std::make_unique<SdlImageDecoder>());
    if (!platform.textRasterizer()) platform.setTextRasterizer(std::make_unique<SdlTextRasterizer>());
}

} // namespace engine
