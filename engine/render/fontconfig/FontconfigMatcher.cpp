/*
 * Finds an installed font file for a family name by asking fontconfig for its nearest match, then
 * accepts it only if it has a Chinese probe character. The configuration is loaded once, used by
 * each match and destroyed with the object.
 */
#include "engine/render/fontconfig/FontconfigMatcher.h"

#include "engine/base/Log.h"

#include <fontconfig/fontconfig.h>

namespace engine {

namespace {
constexpr FcChar32 kProbeGlyph = 0x4E2D; // 中: a face without it would draw Chinese as boxes
} // namespace

FontconfigMatcher::FontconfigMatcher() : m_config(FcInitLoadConfigAndFonts()) {
    if (!m_config) logLine("fontconfig could not be initialised");
}

FontconfigMatcher::~FontconfigMatcher() {
    if (m_config) FcConfigDestroy(m_config);
}

FontFace FontconfigMatcher::match(const char* family) {
    FontFace face;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    // Both substitutions must come before FcFontMatch, which expects a pattern already completed
    // by the configured rules and the defaults.
    FcConfigSubstitute(m_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(m_config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return face;
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    int index = 0;
    // Fontconfig answers with the closest font even when the family is not installed, so the
    // character set decides whether the face is usable.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
        FcCharSetHasChar(charset, kProbeGlyph)) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        face = {reinterpret_cast<const char*>(file), index};
    }
    // file and charset point into match, so it is destroyed only after their last use.
    FcPatternDestroy(match);
    return face;
}

} // namespace engine
