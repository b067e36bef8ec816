#pragma once

#include "engine/render/FontRegistry.h"

struct _FcConfig;

namespace engine {

/// Asks fontconfig for the installed face of a family. Built only where the build has
/// fontconfig (CINNABAR_FONTCONFIG); FontRegistry is its one user.
class FontconfigMatcher {
public:
    FontconfigMatcher();
    ~FontconfigMatcher();
    FontconfigMatcher(const FontconfigMatcher&) = delete;
    FontconfigMatcher& operator=(const FontconfigMatcher&) = delete;
    /// The best installed face for the family that covers Chinese; empty when none does.
    FontFace match(const char* family);

private:
    _FcConfig* m_config = nullptr; ///< our own set-up, so the process's default one is left alone
};

} // namespace engine
