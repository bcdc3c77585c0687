/*
 * Keeps what one renderer has for itself: a material cloned from the shared one on first request,
 * and a spin. Replacing the shared material drops the clone, so the next request copies the new
 * one. The spin is never stepped; its angle is worked out from a start angle, a speed and the time
 * since.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <cmath>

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

void MeshRenderer::SetSpin(float degreesPerSecond, double time) {
    // Must come first, while the old speed and start time still stand, so the turn goes on without
    // a jump: after 5 s at 90 degrees a second, 450 is kept as 90.
    m_SpinAngle = SpinAngle(time);
    m_SpinSince = time;
    m_SpinSpeed = degreesPerSecond;
}

float MeshRenderer::SpinAngle(double time) const {
    // In double, so a run of many hours still turns smoothly.
    double angle = std::fmod(static_cast<double>(m_SpinAngle) +
                                 static_cast<double>(m_SpinSpeed) * (time - m_SpinSince),
                             360.0);
    // fmod keeps the sign of a backward turn: -90 becomes 270.
    if (angle < 0.0) {
        angle += 360.0;
    }
    const float degrees = static_cast<float>(angle);
    return degrees < 360.0f ? degrees : 0.0f; // just under 360 can round up to it
}

} // namespace engine
