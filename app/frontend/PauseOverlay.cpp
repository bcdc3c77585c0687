/*
 * Dims the whole screen, then lays a band across its middle with the title and a smaller hint.
 */
#include "app/frontend/PauseOverlay.h"

#include "app/render/Renderer.h"

#include <algorithm>

namespace drenchwick::frontend {

void PauseOverlay::Draw(render::Renderer& renderer, const glm::vec2& screen, std::string_view hint) {
    render::UiBatch& batch = renderer.BeginOverlay(screen);
    batch.FillRect(engine::Rect{glm::vec2(0.0f), screen}, glm::vec4(0.0f, 0.0f, 0.0f, 0.5f));
    // The tighter side decides: 1920x1080 gives min(307.2, 97.2) = 97.2, and so a band 194.4
    // pixels high.
    float size = std::min(screen.x * 0.16f, screen.y * 0.09f);
    engine::Rect band{glm::vec2(0.0f, screen.y * 0.5f - size), glm::vec2(screen.x, screen.y * 0.5f + size)};
    batch.FillRect(band, glm::vec4(0.05f, 0.2f, 0.45f, 0.85f));
    // The title's box starts 0.35 of a text size in from band.min, which moves its centre away
    // from the hint's.
    batch.Text("PAUSED", engine::Rect{band.min + glm::vec2(0.0f, size * 0.35f), band.max}, size,
               glm::vec4(1.0f), engine::TextAnchor::MiddleCenter, false);
    batch.Text(hint, engine::Rect{band.min, glm::vec2(band.max.x, band.min.y + size * 0.6f)}, size * 0.3f,
               glm::vec4(0.85f, 0.9f, 1.0f, 1.0f), engine::TextAnchor::MiddleCenter, false);
    renderer.EndOverlay();
}

} // namespace drenchwick::frontend
