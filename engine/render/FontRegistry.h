#pragma once

#include <string>

namespace engine {

/// Maps the font names the game uses to installed font files (through fontconfig), so Chinese
/// text always finds glyphs: "Arial", "Marker Felt" and the default font → a CJK sans face;
/// "STKaiti" → a Kai-style face. Unknown names fall back to the default face.
class FontRegistry {
public:
    static FontRegistry& instance();
    /// Path of the font file for the name; empty when no usable font is installed.
    std::string fontFileFor(const std::string& fontName);
};

} // namespace engine
