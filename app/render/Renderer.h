#pragma once

#include "app/render/FontAtlas.h"
#include "app/render/IconAtlas.h"
#include "app/render/RenderStats.h"
#include "app/render/ShaderProgram.h"
#include "app/render/UiBatch.h"
#include "app/render/UiRenderer.h"
#include "app/render/WorldRenderer.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Application;
}

namespace drenchwick::render {

// Draws a frame of the application into the framebuffer bound now, at the application's
// screen size: the world from the main camera, then the canvases in their draw order. It
// owns every GPU resource it uses; create it with a current OpenGL 3.3 (or ES 3.0) context.
class Renderer {
public:
    struct Settings {
        ShaderDialect dialect = ShaderDialect::Core330;
        std::vector<std::string> fontPaths;             // empty: the DejaVu fonts of fonts-dejavu-core
        glm::vec4 clearColor{0.62f, 0.72f, 0.8f, 1.0f}; // the sky, where the town fades into it
    };

    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // False when the shaders cannot be built (with a log line); a missing font only loses text.
    bool Init(const Settings& settings);
    void Render(engine::Application& app);
    const RenderStats& Stats() const { return m_Stats; } // of the last Render, overlays included
    // The CPU side of the world's part of Render alone, drawing nothing: for measuring it.
    void CollectWorld(engine::Application& app) { m_World.Collect(app, WorldRenderer::ViewOf(app)); }

    // Front-end drawing over the frame, in pixels from the lower-left (the pause banner).
    UiBatch& BeginOverlay(const glm::vec2& screenPixels);
    void EndOverlay();

    const FontAtlas& Font() const { return *m_Font; }
    std::shared_ptr<const FontAtlas> SharedFont() const { return m_Font; }

private:
    Settings m_Settings;
    std::shared_ptr<FontAtlas> m_Font = std::make_shared<FontAtlas>();
    GLuint m_FontTexture = 0;
    IconAtlas m_Icons;
    GLuint m_IconTexture = 0;
    WorldRenderer m_World;
    UiRenderer m_Ui;
    UiBatch m_Batch;
    RenderStats m_Stats;
};

} // namespace drenchwick::render
