/*
 * Sets up the font and icon textures and draws each frame in two layers. Init uploads both
 * textures and passes them to the world and the interface batch, so it must run with a GL context
 * current and before any drawing. Render clears the screen, draws the world, then blends the
 * interface over it without a depth test. The overlay pair reuses the same batch for extra drawing
 * on top, and the draw counts add up in shared stats.
 */
#include "app/render/Renderer.h"

#include "engine/app/Application.h"
#include "engine/ui/UiSystem.h"

namespace drenchwick::render {

Renderer::~Renderer() {
    if (m_IconTexture) {
        glDeleteTextures(1, &m_IconTexture);
    }
    if (m_FontTexture) {
        glDeleteTextures(1, &m_FontTexture);
    }
}

bool Renderer::Init(const Settings& settings) {
    m_Settings = settings;
    m_Font = std::make_shared<FontAtlas>();
    std::vector<std::string> paths = settings.fontPaths;
    if (paths.empty()) {
        for (const char* const* p = FontAtlas::kDefaultPaths; *p; ++p) {
            paths.emplace_back(*p);
        }
    }
    m_Font->Load(paths);

    glGenTextures(1, &m_FontTexture);
    glBindTexture(GL_TEXTURE_2D, m_FontTexture);
    // The atlas has one byte per pixel. With the default alignment of 4, a width of 510 would be
    // read in steps of 512 and the glyphs would come out slanted.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (m_Font->Ok()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_Font->Width(), m_Font->Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     m_Font->Pixels().data());
    } else {
        // Without a font, a single zero texel still gives the batches a valid texture to bind.
        const unsigned char empty = 0;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &empty);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenTextures(1, &m_IconTexture);
    glBindTexture(GL_TEXTURE_2D, m_IconTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, m_Icons.Width(), m_Icons.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 m_Icons.Pixels().data());
    glGenerateMipmap(GL_TEXTURE_2D); // icons are drawn from a third to over their size
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);

    bool ok = m_World.Init(settings.dialect, m_FontTexture, m_Font.get());
    m_World.SetHaze(glm::vec3(settings.clearColor));
    // Init stands before && so that the batch is set up even when the world has failed; the result
    // is true only if both succeed.
    ok = m_Batch.Init(settings.dialect, m_FontTexture, m_Font.get()) && ok;
    m_Batch.SetIcons(m_IconTexture, &m_Icons);
    return ok;
}

void Renderer::Render(engine::Application& app) {
    m_Stats = RenderStats{};
    if (m_Font && m_Font->Ok()) {
        app.Ui().SetTextMetrics(m_Font); // labels shrink to fit in the font they are drawn in
    }
    const engine::Vec2& screen = app.ScreenSize();
    glViewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    const glm::vec4& clear = m_Settings.clearColor;
    glClearColor(clear.x, clear.y, clear.z, clear.w);
    // glClear obeys the depth mask, so depth writes must be on or the last frame's depth would
    // remain.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    m_World.Draw(app, m_Stats);

    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Alpha has its own factors so an opaque target stays opaque: source alpha 0.5 over 1 gives
    // 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_Batch.Begin(screen);
    m_Ui.Draw(app, m_Batch);
    m_Stats.drawCalls += m_Batch.End();
    glDisable(GL_BLEND);
}

// Nothing is cleared, so the overlay lands on what is already drawn. Call it after Render, which
// resets the stats, and finish with EndOverlay.
UiBatch& Renderer::BeginOverlay(const glm::vec2& screenPixels) {
    glViewport(0, 0, static_cast<GLsizei>(screenPixels.x), static_cast<GLsizei>(screenPixels.y));
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    m_Batch.Begin(screenPixels);
    return m_Batch;
}

void Renderer::EndOverlay() {
    m_Stats.drawCalls += m_Batch.End();
    glDisable(GL_BLEND);
}

} // namespace drenchwick::render
