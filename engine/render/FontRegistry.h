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
/// text always finds glyphs: "STKaiti" → a Kai-style face, every other name ("Arial", "Marker
/// Felt", the default font) → the default family, a CJK sans face unless the game chooses
/// another. A family that is not installed falls back to the sans face.
class FontRegistry {
public:
    static FontRegistry& instance();
    FontRegistry() = default;
    ~FontRegistry();
    FontRegistry(const FontRegistry&) = delete;
    FontRegistry& operator=(const FontRegistry&) = delete;
    /// The face for the name, looked up once per family.
    const FontFace& fontFaceFor(const std::string& fontName);
    /// The family every name but "STKaiti" draws with, for text set from then on.
    void setDefaultFamily(const std::string& family) { m_defaultFamily = family; }
    /// The families the engine knows by name: the Kai face and the sans face.
    static const char* kaiFamily();
    static const char* sansFamily();

private:
    FontFace matchFace(const char* family);
    const FontFace& faceOfFamily(const std::string& family);

    _FcConfig* m_config = nullptr;           ///< our own fontconfig set-up, loaded on first lookup
    std::map<std::string, FontFace> m_faces; ///< by family
    std::string m_defaultFamily = sansFamily();
};

} // namespace engine
