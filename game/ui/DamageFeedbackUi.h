#pragma once

namespace engine {
class Scene;
}

namespace drenchwick {

class UIDamageFeedback;

// The screen's answer to a hit on the player: a red wash over the world and a darker
// vignette round its edges, on a canvas under the heads-up display and the panels.
struct DamageFeedbackUi {
    static constexpr const char* kVignettePicture = "vignette"; // edges strong, centre clear

    static UIDamageFeedback* Build(engine::Scene& scene);
};

} // namespace drenchwick
