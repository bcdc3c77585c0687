/*
 * Adds a pink text label made of "QA " and the application's version to the given canvas.
 */
#include "game/utils/QaBuildLabel.h"

#include "engine/app/Application.h"
#include "engine/ui/Text.h"
#include "game/ui/UiBuilder.h"
#include "game/utils/DisableQAHack.h"

namespace drenchwick {

engine::GameObject* QaBuildLabel::Build(engine::Scene& scene, engine::GameObject* canvas) {
    UiBuilder ui(scene);
    engine::Text* label = ui.Label("QABuildLabel", canvas, engine::Vec2(0.0f, 0.0f),
                                   engine::Vec2(170.0f, 40.0f), engine::Vec2(300.0f, 50.0f),
                                   "QA " + scene.App().Version(), 32.0f, glm::vec4(1.0f, 0.45f, 0.85f, 0.9f));
    // The component sits on the label's own object, the same one that is returned to the caller.
    label->GetGameObject().AddComponent<com::qelm::drenchwick::utils::DisableQAHack>();
    return &label->GetGameObject();
}

} // namespace drenchwick
