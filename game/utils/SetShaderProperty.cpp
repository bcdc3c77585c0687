#include "game/utils/SetShaderProperty.h"

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace drenchwick {

void SetShaderProperty::Start() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer || propertyName.empty()) {
        return;
    }
    // The material is the renderer's own copy, so its neighbours keep their values.
    if (const std::shared_ptr<engine::Material>& material = renderer->GetMaterial()) {
        material->SetFloat(propertyName, App().CosmeticRng().Range(minimumValue, maximumValue));
    }
}

} // namespace drenchwick
