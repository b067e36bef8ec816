#pragma once

#include <map>
#include <string>

struct _FcConfig;

namespace engine {

/// One face of an installed font file (collections such as ".ttc" hold several).
struct FontFace {
    std::string file; ///< empty when no usable font is installed
    int index = 0;
    bool operator==(const FontFace&) const = default;
};

/// Maps the font names the game uses to installed font faces (through fontconfig), so Chinese
/// text always finds glyphs: "Arial", "Marker Felt" and the default font → a CJK sans face;
/// "STKaiti" → a Kai-style face. Unknown names fall back to the default face.
class FontRegistry {
public:
    static FontRegistry& instance();
    FontRegistry() = default;
    ~FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;
    /// The face for the name, looked up once per name.
    const FontFace& fontFaceFor(const std::string& fontName);

private:
    FontFace matchFace(const char* family);

    _FcConfig* m_config = nullptr; ///< our own fontconfig set-up, loaded on first lookup
    std::map<std::string, FontFace> m_faces;
};

} // namespace engine
