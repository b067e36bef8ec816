#include "engine/platform/Platform.h"

namespace engine {

Platform& Platform::instance() {
    // Never destroyed: textures released during static destruction still ask it for the backend.
    static Platform* platform = new Platform;
    return *platform;
}

} // namespace engine
