/*
 * Resolves font names to installed font files through fontconfig and caches the answer by family.
 * fontFaceFor() picks the family, faceOfFamily() looks in the cache and loads the configuration
 * when first needed, and matchFace() runs the query.
 */
#include "engine/render/FontRegistry.h"

#include "engine/base/Log.h"

#include <fontconfig/fontconfig.h>

namespace engine {

namespace {
constexpr const char* kSansFamily = "WenQuanYi Micro Hei";
constexpr const char* kKaiFamily = "AR PL UKai CN";
constexpr FcChar32 kProbeGlyph = 0x4E2D; // 中: a face without it would draw Chinese as boxes
} // namespace

const char* FontRegistry::kaiFamily() { return kKaiFamily; }
const char* FontRegistry::sansFamily() { return kSansFamily; }

// The best installed face for the family that covers Chinese; empty when none does.
FontFace FontRegistry::matchFace(const char* family) {
    FontFace face;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcConfigSubstitute(m_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(m_config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return face;
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    int index = 0;
    // fontconfig returns the closest font even when the family is not installed, so the glyph
    // itself is checked before the face is accepted.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
        FcCharSetHasChar(charset, kProbeGlyph)) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The file string belongs to match, so it is copied into the face before the pattern is
        // destroyed.
        face = {reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return face;
}

FontRegistry& FontRegistry::instance() {
    static FontRegistry registry;
    return registry;
}

FontRegistry::~FontRegistry() {
    if (m_config) FcConfigDestroy(m_config);
}

const FontFace& FontRegistry::fontFaceFor(const std::string& fontName) {
    return faceOfFamily(fontName == "STKaiti" ? std::string(kKaiFamily) : m_defaultFamily);
}

const FontFace& FontRegistry::faceOfFamily(const std::string& family) {
    if (auto found = m_faces.find(family); found != m_faces.end()) return found->second;
    if (!m_config && !(m_config = FcInitLoadConfigAndFonts())) logLine("fontconfig could not be initialised");
    FontFace face = matchFace(family.c_str());
    // Recurses at most once, since the sans family is excluded; if the Kai face is missing, the
    // sans face is stored under both families.
    if (face.file.empty() && family != kSansFamily) face = faceOfFamily(kSansFamily);
    if (face.file.empty()) logLine("no installed font with Chinese glyphs for " + family);
    // An empty face is cached too, so a failed lookup is not repeated. Map entries stay in place
    // as others are added, which keeps returned references valid.
    return m_faces.emplace(family, face).first->second;
}

} // namespace engine
