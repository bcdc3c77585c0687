#include "game/weapons/WeaponAOEStrip.h"

#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace drenchwick {

void WeaponAOEStrip::Awake() {
    m_Box = GetComponent<engine::BoxCollider>();
}

void WeaponAOEStrip::OnEnable() {
    Fit();
}

void WeaponAOEStrip::LateUpdate() {
    Fit();
}

void WeaponAOEStrip::Fit() {
    if (!m_From || !m_To || !m_Box) {
        return;
    }
    engine::Vec3 from = m_From->Position();
    engine::Vec3 to = m_To->Position();
    engine::Vec3 along(to.x - from.x, 0.0f, to.z - from.z);
    float length = std::sqrt(engine::SqrLength(along));
    // Ends on top of each other still point somewhere: the near end's facing.
    engine::Vec3 direction =
        length > 1e-4f
            ? along / length
            : engine::NormalizeOrZero(engine::Vec3(m_From->Forward().x, 0.0f, m_From->Forward().z));
    if (engine::SqrLength(direction) < 1e-8f) {
        direction = engine::Vec3(0.0f, 0.0f, 1.0f);
    }
    float span = length + m_ExtraLength;
    engine::Vec3 centre = engine::Vec3(from.x, 0.0f, from.z) + direction * (span * 0.5f);
    centre.y = m_Height * 0.5f;
    GetTransform().SetPositionAndRotation(centre, engine::LookRotation(direction, engine::Vec3(0, 1, 0)));
    m_Box->SetSize(engine::Vec3(m_Width, m_Height, span));
}

} // namespace drenchwick
