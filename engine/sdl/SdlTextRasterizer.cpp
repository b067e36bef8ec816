/*
 * Turns UTF-8 text into a measured box or a white RGBA image whose alpha holds the glyph coverage.
 * Both measure and render resolve the style to a font, then take the line breaks and box from a
 * cache that is filled on a miss; render goes on to draw the lines one by one. Cached lay-outs are
 * keyed by font pointer, and the fonts read from mapped files, so fonts and mappings are kept
 * until the rasterizer is destroyed.
 */
#include "engine/sdl/SdlTextRasterizer.h"

#include "engine/base/LineBreak.h"
#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

namespace {
// Widths and areas come from layout files: a text image larger than this on a side is refused.
constexpr float kMaxTextSide = 16384;
// Lay-outs kept; past this many the cache starts afresh (a page holds a few hundred texts).
constexpr size_t kMaxLayouts = 4096;

// Copies the view because SDL_ttf needs a terminated string. Text that cannot be measured counts
// as 0 wide, so it never causes a wrap.
int widthOf(TTF_Font* font, std::string_view text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
    return w;
}

std::string_view trimTrailingSpaces(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Splits one paragraph (no '\n') into lines no wider than width where a break is possible;
// a single word wider than the line is cut between characters.
void wrapParagraph(TTF_Font* font, std::string_view paragraph, int width, std::vector<std::string>& lines) {
    size_t start = 0;
    // The body runs at least once, so an empty paragraph still yields one empty line and keeps its
    // height.
    do {
        size_t lastBreak = start, i = start;
        char32_t previous = 0;
        bool overflows = false;
        while (i < paragraph.size()) {
            auto [c, length] = decodeUtf8At(paragraph, i);
            // Noted before the width test, so a break right in front of the overflowing character
            // can still be used.
            if (i > start && mayBreakBetween(previous, c)) lastBreak = i;
            // Spaces may hang past the edge; they are trimmed from the line.
            if (width > 0 && c != ' ' && i > start &&
                widthOf(font, paragraph.substr(start, i + length - start)) > width) {
                overflows = true;
                break;
            }
            previous = c;
            i += length;
        }
        // With "aa bb" overflowing at the first b and a break allowed after the space, lastBreak
        // is 3: this line becomes "aa" and the next starts at b. Without a break, the cut falls at
        // i, before the character that did not fit.
        size_t end = !overflows ? paragraph.size() : lastBreak > start ? lastBreak : i;
        lines.emplace_back(trimTrailingSpaces(paragraph.substr(start, end - start)));
        start = end;
        // Spaces at a wrap belong to neither line; if they end the paragraph, no further line is
        // added.
        while (start < paragraph.size() && paragraph[start] == ' ')
            ++start;
    } while (start < paragraph.size());
}

// Neither flag set means centred. The offset turns negative when the content exceeds the space: 60
// in 40 gives -10 centred, so both ends are cut equally.
float alignedOffset(float space, float used, bool atStart, bool atEnd) {
    if (atStart) return 0;
    return atEnd ? space - used : (space - used) / 2;
}

// Lays white glyph coverage of src over dst at (x, y), clipped to dst.
void compositeOver(Image& dst, SDL_Surface* src, int x, int y) {
    // A negative x or y starts the loops inside src, skipping what lies above or left of dst.
    SDL_LockSurface(src);
    const auto* pixels = static_cast<const uint8_t*>(src->pixels);
    for (int row = std::max(0, -y); row < src->h && y + row < dst.height; ++row) {
        for (int col = std::max(0, -x); col < src->w && x + col < dst.width; ++col) {
            unsigned coverage = pixels[size_t(row) * size_t(src->pitch) + size_t(col) * 4 + 3];
            uint8_t& alpha = dst.rgba[(size_t(y + row) * size_t(dst.width) + size_t(x + col)) * 4 + 3];
            // Adds coverage to the part still transparent, so overlapping lines do not erase each
            // other: 128 over 128 gives 128 + 63 = 191. Colour bytes are left alone, as dst is
            // already white.
            alpha = uint8_t(coverage + alpha * (255 - coverage) / 255);
        }
    }
    SDL_UnlockSurface(src);
}
} // namespace

SdlTextRasterizer::SdlTextRasterizer() {
    m_ready = TTF_Init() == 0;
    if (!m_ready) logLine(std::string("text rendering unavailable: ") + TTF_GetError());
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Fonts must be closed before TTF_Quit, and while m_files still holds the memory they read;
    // members are destroyed after this body.
    for (auto& [key, font] : m_fonts)
        if (font) TTF_CloseFont(font);
    if (m_ready) TTF_Quit();
}

TTF_Font* SdlTextRasterizer::fontFor(const TextStyle& style) {
    if (!m_ready) return nullptr;
    const FontFace& face = FontRegistry::instance().fontFaceFor(style.font);
    if (face.file.empty()) return nullptr;
    // Sizes are rounded to whole points, so 15.6 and 16 share one font, and anything that rounds
    // below 1 uses 1.
    int points = std::max(1, int(std::lround(style.size)));
    auto key = std::make_tuple(face.file, face.index, points);
    if (auto found = m_fonts.find(key); found != m_fonts.end()) return found->second;
    // Read through a file, the font would seek and read for every glyph it loads.
    auto& file = m_files[face.file];
    if (!file) file = std::make_unique<MappedFile>(face.file);
    TTF_Font* font = nullptr;
    // SDL_RWFromConstMem takes its size as an int. The 1 passed to TTF_OpenFontIndexRW hands it
    // the stream to close, but the bytes stay owned by the mapping.
    if (!file->empty() && file->size() <= size_t(INT32_MAX))
        font =
            TTF_OpenFontIndexRW(SDL_RWFromConstMem(file->data(), int(file->size())), 1, points, face.index);
    if (!font) logLine("could not open font " + face.file + ": " + TTF_GetError());
    // A null is stored too, so a font that fails to open is tried and logged once per size.
    m_fonts.emplace(key, font);
    return font;
}

void SdlTextRasterizer::releaseMemory() {
    for (const auto& [path, file] : m_files)
        file->releasePages();
}

size_t SdlTextRasterizer::LayoutKeyHash::operator()(const LayoutKey& key) const {
    size_t h = std::hash<std::string>()(key.text);
    // Each step mixes in the hash so far, so swapping the area's width and height changes the
    // result.
    for (size_t part : {std::hash<const void*>()(key.font), size_t(key.wrap),
                        std::hash<float>()(key.area.width), std::hash<float>()(key.area.height)})
        h ^= part + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

const SdlTextRasterizer::Layout& SdlTextRasterizer::layOut(TTF_Font* font, const std::string& utf8,
                                                           const TextStyle& style) {
    // A fixed area width takes precedence over wrapWidth. The cap is applied before the conversion
    // to int, which could not hold a huge float; 0 means no wrapping.
    const float wrapWidth = style.area.width > 0 ? style.area.width : style.wrapWidth;
    const int wrap = wrapWidth > 0 ? int(std::min(wrapWidth, kMaxTextSide)) : 0;
    LayoutKey key{font, wrap, style.area, utf8};
    if (auto found = m_layouts.find(key); found != m_layouts.end()) return found->second;
    // Clearing invalidates references returned earlier, so a caller must finish with one lay-out
    // before asking for another.
    if (m_layouts.size() >= kMaxLayouts) m_layouts.clear();
    Layout layout = layOutAnew(font, utf8, wrap, style.area);
    return m_layouts.emplace(std::move(key), std::move(layout)).first->second;
}

SdlTextRasterizer::Layout SdlTextRasterizer::layOutAnew(TTF_Font* font, const std::string& utf8, int wrap,
                                                        Size area) {
    Layout layout;
    std::string_view rest = utf8;
    // The condition only keeps empty text from producing a line; the loop ends at the break. A
    // trailing newline gives a last empty line: "a\n" becomes "a" and "".
    while (!utf8.empty()) {
        size_t newline = rest.find('\n');
        std::string_view paragraph = rest.substr(0, newline);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
        wrapParagraph(font, paragraph, wrap, layout.lines);
        if (newline == std::string_view::npos) break;
        rest.remove_prefix(newline + 1);
    }
    layout.lineHeight = float(std::max(TTF_FontLineSkip(font), TTF_FontHeight(font)));
    for (const auto& line : layout.lines)
        layout.textWidth = std::max(layout.textWidth, float(widthOf(font, line)));
    float textHeight = layout.lineHeight * float(layout.lines.size());
    // A positive area side is kept even when the text is larger; otherwise the side fits the text,
    // so three lines of 20 make a box 60 high.
    layout.box =
        Size(area.width > 0 ? area.width : layout.textWidth, area.height > 0 ? area.height : textHeight);
    return layout;
}

Size SdlTextRasterizer::measure(const std::string& utf8, const TextStyle& style) {
    TTF_Font* font = fontFor(style);
    if (!font) return style.area;
    return layOut(font, utf8, style).box;
}

std::optional<Image> SdlTextRasterizer::render(const std::string& utf8, const TextStyle& style) {
    TTF_Font* font = fontFor(style);
    if (!font) return std::nullopt;
    const Layout& layout = layOut(font, utf8, style);
    // Checked before the sides are converted to int and multiplied into a buffer size.
    if (!(layout.box.width <= kMaxTextSide && layout.box.height <= kMaxTextSide)) {
        logLine("text box " + std::to_string(layout.box.width) + "x" + std::to_string(layout.box.height) +
                " is too large to render");
        return std::nullopt;
    }
    Image image;
    image.width = int(std::ceil(layout.box.width));
    image.height = int(std::ceil(layout.box.height));
    if (image.width <= 0 || image.height <= 0) return std::nullopt;
    // Every pixel starts white with zero alpha, because compositeOver writes alpha alone.
    image.rgba.assign(size_t(image.width) * size_t(image.height) * 4, 255);
    for (size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 0;

    float textHeight = layout.lineHeight * float(layout.lines.size());
    float top = alignedOffset(float(image.height), textHeight, style.vAlign == TextVAlign::Top,
                              style.vAlign == TextVAlign::Bottom);
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i];
        // A blank line needs no drawing but still takes its height, as positions come from the
        // index i.
        if (line.empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
        // The conversion puts alpha in the fourth byte of each pixel, where compositeOver reads
        // it. A line that fails to render or convert is left out and the rest are still drawn.
        SDL_Surface* rgba = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(glyphs);
        if (!rgba) continue;
        float left = alignedOffset(float(image.width), float(rgba->w), style.hAlign == TextHAlign::Left,
                                   style.hAlign == TextHAlign::Right);
        compositeOver(image, rgba, int(std::lround(left)),
                      int(std::lround(top + layout.lineHeight * float(i))));
        SDL_FreeSurface(rgba);
    }
    return image;
}

} // namespace engine
