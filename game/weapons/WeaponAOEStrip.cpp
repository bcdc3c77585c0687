#include "game/weapons/WeaponAOEStrip.h"

#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

#include <cmath>
#include <cstring>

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
    if (SameAsLastFit()) {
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
    RememberFit();
}

// Bit for bit throughout: a value that differs only in its sign of zero still fits anew.
bool WeaponAOEStrip::SameAsLastFit() const {
    const LastFit& f = m_LastFit;
    return f.made && f.from == m_From && f.to == m_To && f.fromStamp == m_From->ChangeStamp() &&
           f.toStamp == m_To->ChangeStamp() && f.ownStamp == GetTransform().ChangeStamp() &&
           std::memcmp(&f.size, &m_Box->Size(), sizeof(f.size)) == 0 &&
           std::memcmp(&f.width, &m_Width, 4) == 0 && std::memcmp(&f.height, &m_Height, 4) == 0 &&
           std::memcmp(&f.extraLength, &m_ExtraLength, 4) == 0;
}

// Taken after the fit's own moves, so its own stamp is the one that fit left.
void WeaponAOEStrip::RememberFit() {
    m_LastFit.from = m_From;
    m_LastFit.to = m_To;
    m_LastFit.fromStamp = m_From->ChangeStamp();
    m_LastFit.toStamp = m_To->ChangeStamp();
    m_LastFit.ownStamp = GetTransform().ChangeStamp();
    m_LastFit.size = m_Box->Size();
    m_LastFit.width = m_Width;
    m_LastFit.height = m_Height;
    m_LastFit.extraLength = m_ExtraLength;
    m_LastFit.made = true;
}

} // namespace drenchwick
