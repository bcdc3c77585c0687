/*
 * Draws a red band with a title and the unwritable folder's name between the renderer's
 * BeginOverlay and EndOverlay.
 */
#include "app/desktop/SaveWarningOverlay.h"

#include "app/render/Renderer.h"

#include <algorithm>

namespace drenchwick::desktop {

void SaveWarningOverlay::Draw(render::Renderer& renderer, const glm::vec2& screen,
                              const std::string& folder) {
    render::UiBatch& batch = renderer.BeginOverlay(screen);
    // The smaller limit wins, so narrow screens shrink the text too: at 1000x1000 it is min(50,
    // 30) = 30, and the band covers y 922 to 1000.
    float size = std::min(screen.x * 0.05f, screen.y * 0.03f);
    engine::Rect band{glm::vec2(0.0f, screen.y - size * 2.6f), screen};
    batch.FillRect(band, glm::vec4(0.55f, 0.08f, 0.05f, 0.9f));
    batch.Text("PROGRESS CANNOT BE SAVED", engine::Rect{band.min + glm::vec2(0.0f, size * 1.1f), band.max},
               size, glm::vec4(1.0f), engine::TextAnchor::MiddleCenter, false);
    batch.Text(folder + " cannot be written",
               engine::Rect{band.min, glm::vec2(band.max.x, band.min.y + size * 1.2f)}, size * 0.55f,
               glm::vec4(1.0f, 0.9f, 0.85f, 1.0f), engine::TextAnchor::MiddleCenter, false);
    renderer.EndOverlay();
}

} // namespace drenchwick::desktop
