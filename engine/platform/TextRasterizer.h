#pragma once

#include "engine/base/Geometry.h"
#include "engine/platform/Image.h"

#include <optional>
#include <string>

namespace engine {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

/// How a text is set: the font name the game uses ("Arial", "Marker Felt", "STKaiti", or empty
/// for the default font), its size in points, and the box it is wrapped into.
struct TextStyle {
    std::string font;
    float size = 24;
    /// Wraps lines at this width; 0 = no wrapping (lines break only at '\n').
    float wrapWidth = 0;
    /// A fixed text area; zero = the size of the text itself. Wins over wrapWidth.
    Size area;
    TextHAlign hAlign = TextHAlign::Center;
    TextVAlign vAlign = TextVAlign::Center;
    bool operator==(const TextStyle&) const = default;
};

/// Lays out and renders text with real fonts. Implemented by the platform backend.
class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    /// Size of the laid-out text box in points.
    virtual Size measure(const std::string& utf8, const TextStyle& style) = 0;
    /// White glyphs on transparent pixels, one pixel per point; the label tints it.
    virtual std::optional<Image> render(const std::string& utf8, const TextStyle& style) = 0;
    /// Gives back the memory it can read again when next needed (a mapped font file's pages).
    virtual void releaseMemory() {}
};

} // namespace engine
