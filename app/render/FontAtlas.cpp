/*
 * Turns the first font file that opens into a coverage bitmap and a glyph table sorted by
 * codepoint, then measures text from that table. Load fills what the other methods read; when it
 * fails the table is empty, Ok is false and characters have no width. Text is read as UTF-8 one
 * codepoint at a time, and LineEnd alone decides where a line ends, so measuring and layout agree
 * when given the same wrapping.
 */
#include "app/render/FontAtlas.h"

#include "engine/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace drenchwick::render {

namespace {
constexpr int kAtlasSize = 1024;
// Punctuation and symbols a game text may use beyond Latin-1.
const int kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
                                0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2665, 0x221E, 0xFFFD};
} // namespace

const char* const FontAtlas::kDefaultPaths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                                "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr};

bool FontAtlas::Load(const std::vector<std::string>& paths, float bakedPixelHeight) {
    // Emptied first, so that a failed reload leaves Ok false rather than the old font's glyphs.
    m_Glyphs.clear();
    std::vector<unsigned char> file;
    for (const std::string& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            m_Path = path;
            break;
        }
    }
    if (file.empty()) {
        std::string tried;
        for (const std::string& p : paths) {
            tried += (tried.empty() ? "" : ", ") + p;
        }
        engine::Log::Error("[Renderer] No font found (tried " + tried +
                           "); text will not show. Install the fonts-dejavu-core package.");
        return false;
    }
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
        engine::Log::Error("[Renderer] The font " + m_Path + " cannot be read; text will not show");
        return false;
    }

    m_Baked = bakedPixelHeight;
    m_Width = kAtlasSize;
    m_Height = kAtlasSize;
    m_Pixels.assign(static_cast<std::size_t>(m_Width * m_Height), 0);
    std::vector<int> codepoints;
    for (int c = 32; c < 127; ++c) {
        codepoints.push_back(c);
    }
    for (int c = 160; c < 256; ++c) {
        codepoints.push_back(c);
    }
    codepoints.insert(codepoints.end(), std::begin(kExtraCodepoints), std::end(kExtraCodepoints));
    // Zeroed, so an entry stb never fills can be told apart when the glyphs are collected below.
    std::vector<stbtt_packedchar> packed(codepoints.size());
    stbtt_pack_range range{};
    // A positive size means pixels from ascent to descent, the same measure
    // stbtt_ScaleForPixelHeight uses below, so quads and line metrics agree.
    range.font_size = bakedPixelHeight;
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();

    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, m_Pixels.data(), m_Width, m_Height, 0, 2, nullptr)) {
        engine::Log::Error("[Renderer] The font atlas cannot be prepared; text will not show");
        return false;
    }
    // Rasterises at twice the resolution each way; stb still reports offsets and advances in baked
    // pixels, so only the uv rectangle grows.
    stbtt_PackSetOversampling(&pack, 2, 2);
    int ok = stbtt_PackFontRanges(&pack, file.data(), 0, &range, 1);
    stbtt_PackEnd(&pack);
    if (!ok) {
        engine::Log::Warning("[Renderer] Some characters of " + m_Path + " did not fit the atlas");
    }

    float scale = stbtt_ScaleForPixelHeight(&info, bakedPixelHeight);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    m_Ascent = static_cast<float>(ascent) * scale / bakedPixelHeight;
    // descent is negative, so subtracting it adds the depth below the baseline. Both metrics are
    // stored per unit of size, so a text size just multiplies them.
    m_LineHeight = static_cast<float>(ascent - descent + gap) * scale / bakedPixelHeight;

    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        if (p.x1 == 0 && p.xadvance == 0.0f && codepoints[i] != 32) {
            continue; // did not fit or the font lacks it
        }
        Glyph g;
        g.codepoint = static_cast<std::uint32_t>(codepoints[i]);
        // stb's offsets run y down from the baseline; ours run y up.
        g.min = glm::vec2(p.xoff, -p.yoff2);
        g.max = glm::vec2(p.xoff2, -p.yoff);
        // The bitmap's rows run downward, so the quad's lower edge takes y1, the larger v.
        g.uvMin = glm::vec2(static_cast<float>(p.x0) / static_cast<float>(m_Width),
                            static_cast<float>(p.y1) / static_cast<float>(m_Height));
        g.uvMax = glm::vec2(static_cast<float>(p.x1) / static_cast<float>(m_Width),
                            static_cast<float>(p.y0) / static_cast<float>(m_Height));
        g.advance = p.xadvance;
        m_Glyphs.push_back(g);
    }
    // Find searches by halves and needs this order.
    std::sort(m_Glyphs.begin(), m_Glyphs.end(),
              [](const Glyph& a, const Glyph& b) { return a.codepoint < b.codepoint; });
    return Ok();
}

const FontAtlas::Glyph* FontAtlas::Find(std::uint32_t codepoint) const {
    auto it = std::lower_bound(m_Glyphs.begin(), m_Glyphs.end(), codepoint,
                               [](const Glyph& g, std::uint32_t c) { return g.codepoint < c; });
    if (it != m_Glyphs.end() && it->codepoint == codepoint) {
        return &*it;
    }
    // Falls back once: a missing '?' gives null instead of calling itself for ever.
    return codepoint == '?' ? nullptr : Find('?');
}

// Needs i inside the text and moves it at least one byte, so loops over broken text still end. A
// lead byte 0xC3 followed by 0xA9 keeps 3 from the first and 41 from the second: 3 * 64 + 41 =
// 233, an e with an acute accent.
std::uint32_t FontAtlas::NextCodepoint(std::string_view text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80) {
        return c;
    }
    int extra = (c >= 0xF0) ? 3 : (c >= 0xE0) ? 2 : (c >= 0xC0) ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) > text.size()) {
        return 0xFFFD;
    }
    std::uint32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        unsigned char next = byte(i);
        // i stays on the byte that broke the sequence, so it is read afresh as a character of its
        // own.
        if ((next & 0xC0) != 0x80) {
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
        ++i;
    }
    return cp;
}

// An advance of 24 baked at 48 is 6 at size 12.
float FontAtlas::Advance(std::uint32_t codepoint, float size) const {
    const Glyph* g = Find(codepoint);
    return g ? g->advance * size / m_Baked : 0.0f;
}

// With advances of 10 and a limit of 35, "ab cd" would reach 40 at c, so the line ends at 3, just
// past the space, with width 20. A space never triggers a break itself, and the one a line wraps
// at is left out of its width. The test at > start keeps one character on a line however narrow
// the box, so callers move forward.
std::size_t FontAtlas::LineEnd(std::string_view text, std::size_t start, float size, float maxWidth,
                               bool wrap, float& width) const {
    width = 0.0f;
    std::size_t lastBreak = std::string_view::npos;
    float widthAtBreak = 0.0f;
    for (std::size_t i = start; i < text.size();) {
        std::size_t at = i;
        std::uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            return i; // the newline belongs to this line
        }
        float advance = Advance(cp, size);
        if (cp == ' ') {
            lastBreak = i;
            widthAtBreak = width;
        }
        if (wrap && maxWidth > 0.0f && width + advance > maxWidth && at > start && cp != ' ') {
            if (lastBreak != std::string_view::npos) {
                width = widthAtBreak;
                return lastBreak;
            }
            return at; // one word longer than the box: break inside it
        }
        width += advance;
    }
    return text.size();
}

// Empty text still counts as one line, and a newline that ends the text starts no further one.
glm::vec2 FontAtlas::Measure(std::string_view text, float size) const {
    glm::vec2 extent(0.0f);
    int lines = 0;
    for (std::size_t start = 0; start <= text.size();) {
        float width = 0.0f;
        std::size_t end = LineEnd(text, start, size, 0.0f, false, width);
        extent.x = std::max(extent.x, width);
        ++lines;
        if (end >= text.size()) {
            break;
        }
        start = end;
    }
    extent.y = LineHeight(size) * static_cast<float>(lines);
    return extent;
}

// Unlike the unwrapped form, gives zero for empty text or no font. A wrapWidth of 0 or less means
// no wrapping.
glm::vec2 FontAtlas::Measure(std::string_view text, float size, float wrapWidth) const {
    glm::vec2 extent(0.0f);
    if (!Ok() || text.empty()) {
        return extent;
    }
    int lines = 0;
    for (std::size_t start = 0; start <= text.size();) {
        float width = 0.0f;
        std::size_t end = LineEnd(text, start, size, wrapWidth, wrapWidth > 0.0f, width);
        extent.x = std::max(extent.x, width);
        ++lines;
        if (end >= text.size()) {
            break;
        }
        start = end;
    }
    // Layout breaks a word too long for the box inside it; measured whole, it shows the overflow.
    float word = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        std::uint32_t cp = NextCodepoint(text, i);
        word = (cp == ' ' || cp == '\n') ? 0.0f : word + Advance(cp, size);
        extent.x = std::max(extent.x, word);
    }
    extent.y = LineHeight(size) * static_cast<float>(lines);
    return extent;
}

} // namespace drenchwick::render
