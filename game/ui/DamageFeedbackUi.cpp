#include "game/ui/DamageFeedbackUi.h"

#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ui/UIDamageFeedback.h"
#include "game/ui/UiBuilder.h"

#include <memory>

namespace drenchwick {

UIDamageFeedback* DamageFeedbackUi::Build(engine::Scene& scene) {
    UiBuilder ui(scene);
    engine::GameObject* canvas = ui.Canvas("DamageFeedbackCanvas", 5);
    auto* feedback = canvas->AddComponent<UIDamageFeedback>();

    // The wash is faint at full strength: the fight must stay readable through it.
    engine::GameObject* overlay = ui.Stretch("ScreenFeedback", canvas);
    auto* wash = overlay->AddComponent<engine::Image>();
    wash->SetColor(glm::vec4(0.9f, 0.08f, 0.04f, 0.16f));
    wash->SetRaycastTarget(false); // it must never take the finger that steers
    auto material = std::make_shared<engine::Material>("screen_feedback");
    material->SetFloat(UIDamageFeedback::c_Alpha, 0.0f);
    wash->SetSharedMaterial(material);
    feedback->m_ScreenFeedback = wash;

    // A child of the wash, so it goes with it at the end of a flash.
    engine::GameObject* edges = ui.Stretch("ScreenVignette", overlay);
    auto* vignette = edges->AddComponent<engine::Image>(kVignettePicture);
    vignette->SetColor(glm::vec4(0.55f, 0.0f, 0.0f, 0.0f));
    vignette->SetRaycastTarget(false);
    feedback->m_ScreenVignette = vignette;
    return feedback;
}

} // namespace drenchwick
