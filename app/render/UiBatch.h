#pragma once

#include "app/render/FontAtlas.h"
#include "app/render/GlApi.h"
#include "app/render/IconAtlas.h"
#include "app/render/ShaderProgram.h"
#include "engine/math/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

namespace drenchwick::render {

// Screen-space quads in pixels (origin at the lower-left), batched into as few draws as the
// clip rectangles allow: the user interface and the front end's overlays.
class UiBatch {
public:
    enum class Mode { Solid = 0, Glyph = 1, Radial = 2, Icon = 3, Vignette = 4 };

    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec2 params; // mode, fill amount
    };

    UiBatch() = default;
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    bool Init(ShaderDialect dialect, GLuint fontTexture, const FontAtlas* font);
    void SetIcons(GLuint texture, const IconAtlas* icons); // the pictures Mode::Icon samples
    // Where a picture lies in the icon texture; false when there is no such picture.
    bool IconUv(std::string_view name, glm::vec2& uvMin, glm::vec2& uvMax) const;

    void Begin(const glm::vec2& screenPixels);
    void SetClip(const engine::Rect* clip); // null: the whole screen
    // Corners counter-clockwise from the lower-left; uv likewise.
    void Quad(const glm::vec2 corners[4], const glm::vec2 uv[4], const glm::vec4& color, Mode mode,
              float fill = 1.0f);
    void FillRect(const engine::Rect& pixels, const glm::vec4& color);
    // Text in a pixel rectangle at `pixelSize` per line; `corner`/`axes` place a turned box.
    void Text(std::string_view text, const engine::Rect& box, float pixelSize, const glm::vec4& color,
              engine::TextAnchor anchor, bool wrap = true);
    void Text(std::string_view text, const glm::vec2& corner, const glm::vec2& axisX, const glm::vec2& axisY,
              const glm::vec2& boxSize, float pixelSize, const glm::vec4& color, engine::TextAnchor anchor,
              bool wrap);
    int End(); // draws what is left; returns the draw calls of the whole batch since Begin

    const FontAtlas* Font() const { return m_Font; }

private:
    void Flush();

    ShaderProgram m_Shader;
    GLuint m_Vao = 0;
    GLuint m_Vertices = 0;
    GLuint m_Indices = 0;
    GLuint m_Texture = 0;
    GLuint m_IconTexture = 0;
    const IconAtlas* m_Icons = nullptr;
    GLsizeiptr m_VertexCapacity = 0; // bytes
    std::size_t m_IndexQuads = 0;    // quads the index buffer covers
    const FontAtlas* m_Font = nullptr;
    std::vector<Vertex> m_Pending;
    std::vector<std::uint32_t> m_IndexScratch;
    glm::vec2 m_Screen{1.0f};
    engine::Rect m_Clip;
    bool m_Clipped = false;
    int m_DrawCalls = 0;
};

} // namespace drenchwick::render
