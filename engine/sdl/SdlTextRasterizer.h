#pragma once

#include "engine/platform/TextRasterizer.h"
#include "engine/render/FontRegistry.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

struct _TTF_Font;

namespace engine {

/// Measures and renders UTF-8 text with SDL2_ttf in the faces FontRegistry picks. Lines break at
/// '\n' and, with a wrap width, before a word or a Chinese character that would overflow.
class SdlTextRasterizer : public TextRasterizer {
public:
    SdlTextRasterizer();
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    Size measure(const std::string& utf8, const TextStyle& style) override;
    /// Empty when the box is empty or wider or taller than 16384, or no font can be opened.
    std::optional<Image> render(const std::string& utf8, const TextStyle& style) override;

private:
    struct Layout {
        std::vector<std::string> lines;
        float lineHeight = 0;
        float textWidth = 0;
        Size box;
    };
    /// The font for the style's face and size, opened once; null when it cannot be opened.
    _TTF_Font* fontFor(const TextStyle& style);
    Layout layOut(_TTF_Font* font, const std::string& utf8, const TextStyle& style) const;

    std::map<std::tuple<std::string, int, int>, _TTF_Font*> m_fonts; ///< by file, face index, size
    bool m_ready = false;
};

} // namespace engine
