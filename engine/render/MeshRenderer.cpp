#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

MeshRenderer::MeshRenderer(std::string_view mesh, std::shared_ptr<Material> material)
    : m_Mesh(mesh), m_Shared(std::move(material)) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    m_Shared = std::move(material);
    m_Own.reset();
}

const std::shared_ptr<Material>& MeshRenderer::GetMaterial() {
    if (!m_Own) {
        if (m_Shared) {
            m_Own = m_Shared->Clone();
        } else {
            Log::Warning("[MeshRenderer] \"" + GetGameObject().Name() +
                         "\" has no material; it gets a default one");
            m_Own = std::make_shared<Material>();
        }
    }
    return m_Own;
}

} // namespace engine
