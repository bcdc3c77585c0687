#pragma once

#include "engine/render/TextAnchor.h"
#include "engine/ui/TextMetrics.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace drenchwick::render {

// A TrueType font baked once into a one-channel atlas, and the text layout every text
// drawer shares (UI labels, world labels, overlays). Without a font it lays out nothing.
// It also measures for the user interface, so labels shrink in the font they are drawn in.
class FontAtlas : public engine::TextMetrics {
public:
    struct Glyph {
        std::uint32_t codepoint = 0;
        glm::vec2 min{0.0f}; // quad corners at the baked size, from the pen on the baseline, y up
        glm::vec2 max{0.0f};
        glm::vec2 uvMin{0.0f}; // uv of the quad's lower-left and upper-right corners
        glm::vec2 uvMax{0.0f};
        float advance = 0.0f;
    };

    // One positioned glyph, in units of the requested size, y up from the box's lower-left.
    struct PlacedGlyph {
        glm::vec2 min;
        glm::vec2 max;
        glm::vec2 uvMin;
        glm::vec2 uvMax;
    };

    static const char* const kDefaultPaths[]; // DejaVu Sans Bold, then DejaVu Sans; null-terminated

    // Reads and bakes the first font of `paths` that exists; false with one error line if none does.
    bool Load(const std::vector<std::string>& paths, float bakedPixelHeight = 48.0f);
    bool Ok() const { return !m_Glyphs.empty(); }
    const std::string& Path() const { return m_Path; }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    const std::vector<std::uint8_t>& Pixels() const { return m_Pixels; }

    const Glyph* Find(std::uint32_t codepoint) const; // '?' for a character the atlas lacks
    float LineHeight(float size) const { return size * m_LineHeight; }

    // Lays `text` out in a box of `boxSize` at `size` units per em-height line, aligned by
    // `anchor`; wraps at spaces when `wrap` and the box has a width. Calls emit(PlacedGlyph).
    template <class Emit>
    void Layout(std::string_view text, float size, glm::vec2 boxSize, engine::TextAnchor anchor, bool wrap,
                Emit&& emit) const;
    glm::vec2 Measure(std::string_view text, float size) const; // one unwrapped block
    // The block Layout fills when wrapping at `wrapWidth`, widened to a word that alone is wider.
    glm::vec2 Measure(std::string_view text, float size, float wrapWidth) const override;

    static std::uint32_t NextCodepoint(std::string_view text, std::size_t& i); // UTF-8; U+FFFD if broken

private:
    // The end of the line starting at `start` and the width of what it holds.
    std::size_t LineEnd(std::string_view text, std::size_t start, float size, float maxWidth, bool wrap,
                        float& width) const;
    float Advance(std::uint32_t codepoint, float size) const;

    std::vector<Glyph> m_Glyphs; // by codepoint
    std::vector<std::uint8_t> m_Pixels;
    std::string m_Path;
    int m_Width = 0;
    int m_Height = 0;
    float m_Baked = 48.0f;
    float m_Ascent = 0.8f;     // per unit size
    float m_LineHeight = 1.2f; // per unit size
};

template <class Emit>
void FontAtlas::Layout(std::string_view text, float size, glm::vec2 boxSize, engine::TextAnchor anchor,
                       bool wrap, Emit&& emit) const {
    if (!Ok() || text.empty() || size <= 0.0f) {
        return;
    }
    glm::vec2 align = engine::AnchorFraction(anchor);
    float lineHeight = LineHeight(size);
    // Count lines first, for the vertical alignment.
    int lines = 0;
    for (std::size_t start = 0; start <= text.size();) {
        float width = 0.0f;
        std::size_t end = LineEnd(text, start, size, boxSize.x, wrap, width);
        ++lines;
        if (end >= text.size()) {
            break;
        }
        start = end;
    }
    float blockHeight = lineHeight * static_cast<float>(lines);
    float top = boxSize.y - (boxSize.y - blockHeight) * (1.0f - align.y);
    float scale = size / m_Baked;
    int line = 0;
    for (std::size_t start = 0; start <= text.size(); ++line) {
        float width = 0.0f;
        std::size_t end = LineEnd(text, start, size, boxSize.x, wrap, width);
        float baseline = top - lineHeight * static_cast<float>(line) - size * m_Ascent;
        glm::vec2 pen((boxSize.x - width) * align.x, baseline);
        for (std::size_t i = start; i < end;) {
            std::uint32_t cp = NextCodepoint(text, i);
            if (cp == '\n') {
                break;
            }
            if (const Glyph* g = Find(cp)) {
                if (g->max.x > g->min.x) {
                    emit(PlacedGlyph{pen + g->min * scale, pen + g->max * scale, g->uvMin, g->uvMax});
                }
                pen.x += g->advance * scale;
            }
        }
        if (end >= text.size()) {
            break;
        }
        start = end;
    }
}

} // namespace drenchwick::render
