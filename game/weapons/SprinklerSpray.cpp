/*
 * Advances one angle per frame and derives the whole look from it: the head's rotation, the curve
 * of each jet and the spot where it lands. The reach is read from the spray's trigger every time,
 * so the jets follow a change of range without being told.
 */
#include "game/weapons/SprinklerSpray.h"

#include "engine/core/FrameTime.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/weapons/ParabolaMaker.h"

#include <algorithm>
#include <cmath>

namespace drenchwick {

void SprinklerSpray::LateUpdate() {
    m_Angle = engine::Repeat(m_Angle + m_TurnSpeed * Time().DeltaTime(), 360.0f);
    if (m_Head) {
        m_Head->SetLocalRotation(engine::Euler(engine::Vec3(0.0f, m_Angle, 0.0f)));
    }
    // The head has already turned by now, so it spins even without jets. Two points are the
    // minimum because the fraction along a jet divides by the count minus one.
    if (!m_Reach || !m_Nozzle || m_Jets.empty() || m_Points < 2) {
        return;
    }
    engine::Transform& volume = m_Reach->GetTransform();
    const engine::Vec3 scale = glm::abs(volume.LossyScale());
    // The largest axis counts, so a radius of 2.8 under a scale of (1.5, 1, 1.5) reaches 4.2.
    const float reach = m_Reach->Radius() * std::max(scale.x, std::max(scale.y, scale.z));
    engine::Vec3 centre = volume.Position();
    centre.y = 0.0f;
    const engine::Vec3 start = m_Nozzle->Position();
    const int n = static_cast<int>(m_Jets.size());
    for (int j = 0; j < n; ++j) {
        // Two jets at an angle of 90 point to 90 and 270 degrees, which is +x and -x; angle 0 is
        // +z.
        const float radians = glm::radians(m_Angle + 360.0f * static_cast<float>(j) / static_cast<float>(n));
        const engine::Vec3 end = centre + engine::Vec3(std::sin(radians), 0.0f, std::cos(radians)) * reach;
        engine::LineRenderer* jet = m_Jets[static_cast<std::size_t>(j)];
        jet->SetPositionCount(m_Points);
        for (int i = 0; i < m_Points; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(m_Points - 1);
            jet->SetPosition(i, ParabolaMaker::Parabola(start, end, m_ArcHeight, t));
        }
        if (j < static_cast<int>(m_Landings.size())) {
            m_Landings[static_cast<std::size_t>(j)]->SetPosition(end);
        }
    }
}

} // namespace drenchwick
