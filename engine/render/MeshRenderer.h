#pragma once

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Draws a named mesh with a material. Reading GetMaterial() gives this renderer its own
// copy of the shared material, so tinting one enemy never tints the others.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::string_view mesh, std::shared_ptr<Material> material = nullptr);

    const std::string& Mesh() const { return m_Mesh; }
    void SetMesh(std::string_view name) { m_Mesh.assign(name.data(), name.size()); } // flip-books swap often

    const std::shared_ptr<Material>& SharedMaterial() const { return m_Shared; }
    void SetSharedMaterial(std::shared_ptr<Material> material); // also drops the private copy
    const std::shared_ptr<Material>& GetMaterial();             // the private copy, made on first call
    bool HasOwnMaterial() const { return m_Own != nullptr; }
    // What a front end draws with: the private copy when there is one, else the shared material.
    const std::shared_ptr<Material>& DrawMaterial() const { return m_Own ? m_Own : m_Shared; }

    bool Visible() const { return IsActiveAndEnabled(); }

private:
    std::string m_Mesh;
    std::shared_ptr<Material> m_Shared;
    std::shared_ptr<Material> m_Own;
};

} // namespace engine
