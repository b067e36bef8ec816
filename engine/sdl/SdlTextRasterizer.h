#pragma once

#include "engine/base/MappedFile.h"
#include "engine/platform/TextRasterizer.h"
#include "engine/render/FontRegistry.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct _TTF_Font;

namespace engine {

/// Measures and renders UTF-8 text with SDL2_ttf in the faces FontRegistry picks. Lines break at
/// '\n' and, with a wrap width, before a word or a Chinese character that would overflow. Each
/// font file is mapped into memory once and shared by all its sizes, so a glyph costs no file
/// read; the lay-outs of recent texts are kept, so measuring a text and then rendering it, or a
/// page built again, lays it out once.
class SdlTextRasterizer : public TextRasterizer {
public:
    SdlTextRasterizer();
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    Size measure(const std::string& utf8, const TextStyle& style) override;
    /// Empty when the box is empty or wider or taller than 16384, or no font can be opened.
    std::optional<Image> render(const std::string& utf8, const TextStyle& style) override;
    /// The font files' touched pages: a page's glyphs are spread over the file, and each
    /// touch brings some 64 KiB of it in.
    void releaseMemory() override;

private:
    struct Layout {
        std::vector<std::string> lines;
        float lineHeight = 0;
        float textWidth = 0;
        Size box;
    };
    /// What a lay-out depends on: the font (face and size), the wrap width, the fixed area, the text.
    struct LayoutKey {
        _TTF_Font* font;
        int wrap;
        Size area;
        std::string text;
        bool operator==(const LayoutKey&) const = default;
    };
    struct LayoutKeyHash {
        size_t operator()(const LayoutKey& key) const;
    };
    /// The font for the style's face and size, opened once; null when it cannot be opened.
    _TTF_Font* fontFor(const TextStyle& style);
    /// The lay-out of the text, from the cache when it was laid out lately.
    const Layout& layOut(_TTF_Font* font, const std::string& utf8, const TextStyle& style);
    static Layout layOutAnew(_TTF_Font* font, const std::string& utf8, int wrap, Size area);

    std::map<std::string, std::unique_ptr<MappedFile>> m_files;      ///< by path; outlive the fonts
    std::map<std::tuple<std::string, int, int>, _TTF_Font*> m_fonts; ///< by file, face index, size
    std::unordered_map<LayoutKey, Layout, LayoutKeyHash> m_layouts;
    bool m_ready = false;
};

} // namespace engine
