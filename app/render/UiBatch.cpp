/*
 * Gathers screen quads on the CPU and sends them to GL in as few indexed draws as it can. Init
 * comes first; then each batch runs from Begin through SetClip, Quad, FillRect and Text to End.
 * Mode and fill travel in the vertices, so plain colour, glyphs and icons mix in one draw and keep
 * the order they were added in. Only a change of clip forces a draw in between, because the
 * scissor holds for a whole draw call.
 */
#include "app/render/UiBatch.h"

#include "app/render/ShaderSources.h"

#include <cmath>
#include <cstddef>

namespace drenchwick::render {

// The vertex array is made together with both buffers, so its name stands for all three. The GL
// context must still be current here.
UiBatch::~UiBatch() {
    if (m_Vao) {
        glDeleteVertexArrays(1, &m_Vao);
        GLuint buffers[2] = {m_Vertices, m_Indices};
        glDeleteBuffers(2, buffers);
    }
}

// The font and the textures are borrowed, and must outlive the batch. When the shader fails, no
// buffer has been made yet.
bool UiBatch::Init(ShaderDialect dialect, GLuint fontTexture, const FontAtlas* font) {
    m_Texture = fontTexture;
    m_Font = font;
    if (!m_Shader.Build("ui", ShaderSources::kUiVertex, ShaderSources::kUiFragment, dialect)) {
        return false;
    }
    glGenVertexArrays(1, &m_Vao);
    glGenBuffers(1, &m_Vertices);
    glGenBuffers(1, &m_Indices);
    glBindVertexArray(m_Vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, params)));
    // The vertex array remembers this binding, so it has to be made while m_Vao is bound; Flush
    // relies on it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Indices);
    glBindVertexArray(0);
    m_Pending.reserve(4096);
    return true;
}

void UiBatch::SetIcons(GLuint texture, const IconAtlas* icons) {
    m_IconTexture = texture;
    m_Icons = icons;
}

bool UiBatch::IconUv(std::string_view name, glm::vec2& uvMin, glm::vec2& uvMax) const {
    return m_Icons && m_IconTexture && m_Icons->Find(name, uvMin, uvMax);
}

void UiBatch::Begin(const glm::vec2& screenPixels) {
    // The shader divides by the screen size, so a minimised window of 0 by 0 counts as 1 by 1.
    m_Screen = glm::max(screenPixels, glm::vec2(1.0f));
    m_Pending.clear();
    m_Clipped = false;
    m_DrawCalls = 0;
}

void UiBatch::SetClip(const engine::Rect* clip) {
    // Setting the clip already in force costs nothing, so callers may set it before every object.
    bool same = clip ? (m_Clipped && m_Clip == *clip) : !m_Clipped;
    if (same) {
        return;
    }
    // The waiting quads were added under the old clip and must be drawn before it changes.
    Flush();
    m_Clipped = clip != nullptr;
    if (clip) {
        m_Clip = *clip;
    }
}

void UiBatch::Quad(const glm::vec2 corners[4], const glm::vec2 uv[4], const glm::vec4& color, Mode mode,
                   float fill) {
    glm::vec2 params(static_cast<float>(mode), fill);
    // Exactly four vertices per quad: Flush divides by four and its indices count on it.
    for (int i = 0; i < 4; ++i) {
        m_Pending.push_back(Vertex{corners[i], uv[i], color, params});
    }
}

void UiBatch::FillRect(const engine::Rect& r, const glm::vec4& color) {
    const glm::vec2 corners[4] = {r.min, glm::vec2(r.max.x, r.min.y), r.max, glm::vec2(r.min.x, r.max.y)};
    const glm::vec2 uv[4] = {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)};
    Quad(corners, uv, color, Mode::Solid);
}

void UiBatch::Text(std::string_view text, const engine::Rect& box, float pixelSize, const glm::vec4& color,
                   engine::TextAnchor anchor, bool wrap) {
    Text(text, box.min, glm::vec2(1.0f, 0.0f), glm::vec2(0.0f, 1.0f), box.Size(), pixelSize, color, anchor,
         wrap);
}

void UiBatch::Text(std::string_view text, const glm::vec2& corner, const glm::vec2& axisX,
                   const glm::vec2& axisY, const glm::vec2& boxSize, float pixelSize, const glm::vec4& color,
                   engine::TextAnchor anchor, bool wrap) {
    if (!m_Font || !m_Font->Ok()) {
        return;
    }
    m_Font->Layout(text, pixelSize, boxSize, anchor, wrap, [&](const FontAtlas::PlacedGlyph& g) {
        // Layout works in the box's own units, and the axes turn and scale the result: with corner
        // (100, 50) and axes (2, 0) and (0, 2), the point (10, 4) lands on (120, 58).
        auto at = [&](float x, float y) { return corner + axisX * x + axisY * y; };
        const glm::vec2 corners[4] = {at(g.min.x, g.min.y), at(g.max.x, g.min.y), at(g.max.x, g.max.y),
                                      at(g.min.x, g.max.y)};
        const glm::vec2 uv[4] = {g.uvMin, glm::vec2(g.uvMax.x, g.uvMin.y), g.uvMax,
                                 glm::vec2(g.uvMin.x, g.uvMax.y)};
        Quad(corners, uv, color, Mode::Glyph);
    });
}

void UiBatch::Flush() {
    if (m_Pending.empty() || !m_Shader.Ok()) {
        // Without a shader the quads are dropped, or they would pile up.
        m_Pending.clear();
        return;
    }
    std::size_t quads = m_Pending.size() / 4;
    glBindVertexArray(m_Vao);
    // The indices depend only on the quad number, so they are rewritten only to grow: 10 quads
    // make room for 20, or 120 indices. The second quad gets 4, 5, 6 and 4, 6, 7. The vertex array
    // must be bound by now, as it holds the index buffer.
    if (quads > m_IndexQuads) {
        m_IndexQuads = quads * 2;
        m_IndexScratch.resize(m_IndexQuads * 6);
        for (std::size_t q = 0; q < m_IndexQuads; ++q) {
            auto v = static_cast<std::uint32_t>(q * 4);
            const std::uint32_t pattern[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::copy(pattern, pattern + 6, m_IndexScratch.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m_IndexScratch.size() * sizeof(std::uint32_t)),
                     m_IndexScratch.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_Vertices);
    auto bytes = static_cast<GLsizeiptr>(m_Pending.size() * sizeof(Vertex));
    // Twice the need is allocated, so a slowly growing batch does not reallocate each time.
    if (bytes > m_VertexCapacity) {
        m_VertexCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, m_VertexCapacity, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_Pending.data());

    m_Shader.Use();
    glUniform2f(m_Shader.Uniform("u_Screen"), m_Screen.x, m_Screen.y);
    glUniform1i(m_Shader.Uniform("u_Atlas"), 0);
    glUniform1i(m_Shader.Uniform("u_Icons"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, m_IconTexture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    if (m_Clipped) {
        glEnable(GL_SCISSOR_TEST);
        // Rounding outwards keeps partly covered pixels: 10.4 to 20.2 gives x = 10 and a width of
        // 21 - 10 = 11. An empty intersection can come out negative, which glScissor rejects,
        // hence the 0.
        int x = static_cast<int>(std::floor(m_Clip.min.x));
        int y = static_cast<int>(std::floor(m_Clip.min.y));
        int w = static_cast<int>(std::ceil(m_Clip.max.x)) - x;
        int h = static_cast<int>(std::ceil(m_Clip.max.y)) - y;
        glScissor(x, y, w > 0 ? w : 0, h > 0 ? h : 0);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    // The scissor would also cut later clears and draws outside this batch.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    ++m_DrawCalls;
    m_Pending.clear();
}

int UiBatch::End() {
    Flush();
    return m_DrawCalls;
}

} // namespace drenchwick::render
