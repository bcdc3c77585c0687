#include "game/utils/FloatingTextTemplate.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/utils/FloatingText.h"
#include "game/utils/TemplateNames.h"

namespace drenchwick {

engine::GameObject* FloatingTextTemplate::Build(engine::Scene& scene) {
    using Key = engine::AnimationCurve::Key;
    engine::GameObject* root = scene.CreateGameObject(TemplateNames::kFloatingText);
    auto* label = root->AddComponent<engine::TextMesh>();
    label->SetCharacterSize(0.55f);
    auto* number = root->AddComponent<FloatingText>();
    number->m_Label = label;
    // Up fast, a touch past the top, and back to it.
    number->m_PositionCurve = engine::AnimationCurve(
        {Key{0.0f, 0.0f, 3.0f, 3.0f}, Key{0.45f, 1.08f, 0.0f, 0.0f}, Key{1.0f, 1.0f, 0.0f, 0.0f}});
    number->m_AlphaOvertime = engine::AnimationCurve(
        {Key{0.0f, 1.0f, 0.0f, 0.0f}, Key{0.6f, 1.0f, 0.0f, 0.0f}, Key{1.0f, 0.0f, -2.5f, -2.5f}});
    // A bump that is back to nothing at its end, so the number rests at its own size.
    number->m_ScaleOvertime = engine::AnimationCurve(
        {Key{0.0f, 0.0f, 4.0f, 4.0f}, Key{0.35f, 1.0f, 0.0f, 0.0f}, Key{1.0f, 0.0f, 0.0f, 0.0f}});
    number->m_StartColor = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    number->m_FinalColor = glm::vec4(0.25f, 0.6f, 1.0f, 1.0f);
    return root;
}

} // namespace drenchwick
