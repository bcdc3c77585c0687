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

    // [SECTION] Spin: a turn about the object's own up axis that only drawing applies, so a
    // spinning look costs the scene nothing each frame and nothing in the scene reads it.
    // From scene time `time` on it turns at `degreesPerSecond`, starting from the angle it
    // had reached then.
    void SetSpin(float degreesPerSecond, double time);
    float SpinAngle(double time) const; // degrees about up at scene time `time`, in [0, 360)
    float SpinSpeed() const { return m_SpinSpeed; }
    bool Spins() const { return m_SpinSpeed != 0.0f || m_SpinAngle != 0.0f; }

private:
    std::string m_Mesh;
    std::shared_ptr<Material> m_Shared;
    std::shared_ptr<Material> m_Own;
    float m_SpinSpeed = 0.0f; // degrees a second
    float m_SpinAngle = 0.0f; // degrees, at m_SpinSince
    double m_SpinSince = 0.0;
};

} // namespace engine
