/*
 * Lays out the two strips of one beam, every frame and on each upgrade it listens to. ChangeRange
 * does the work: it starts at the eyes, sets the far end's distance from upgrades and aim, drops
 * that end to the ground and gives both strips their end points.
 */
#include "game/weapons/LaserEye.h"

#include "engine/app/Application.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyBase.h"
#include "game/player/Player.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataWeaponLaserEye.h"
#include "game/weapons/BonusFactor.h"
#include "game/weapons/WeaponAutoAim.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace drenchwick {

void LaserEye::Inject(engine::DiContainer& container) {
    Player = container.Resolve<drenchwick::Player>();
}

float LaserEye::Range() const {
    // A base range of 9 with bonuses of 1.2 and 1.1 gives 9 * 1.3 = 11.7.
    return (m_WeaponUpgrade ? m_WeaponUpgrade->m_Range : 1.0f) *
           BonusFactor(m_RangeUpgrade, m_RangeUpgradePermanent);
}

void LaserEye::Start() {
    ChangeRange(); // no auto-aim known yet: the full range
    WeaponAutoAim = GetGameObject().GetComponentInParent<drenchwick::WeaponAutoAim>();
    if (m_RangeUpgrade) {
        m_RangeUpgrade->OnUpgraded.Add(this, &LaserEye::ChangeRange);
    }
    if (m_WeaponUpgrade) {
        m_WeaponUpgrade->OnUpgraded.Add(this, &LaserEye::ChangeRange);
    }
}

// Mirrors Start; otherwise the upgrades would go on calling a destroyed component.
void LaserEye::OnDestroy() {
    if (m_RangeUpgrade) {
        m_RangeUpgrade->OnUpgraded.Remove(this, &LaserEye::ChangeRange);
    }
    if (m_WeaponUpgrade) {
        m_WeaponUpgrade->OnUpgraded.Remove(this, &LaserEye::ChangeRange);
    }
}

void LaserEye::Update() {
    ChangeRange();
}

void LaserEye::ChangeRange() {
    if (!m_StartPoint || !m_EndPoint) {
        return;
    }
    engine::Transform* eyes = Player ? Player->Eyes() : nullptr;
    engine::Vec3 origin = eyes ? eyes->Position() : GetTransform().Position();

    // Only z is set anew below; x and y carry over from the previous call, its ground drop
    // included.
    engine::Vec3 local = m_EndPoint->LocalPosition();
    float reach = Range() * c_RangeConversionBalance;
    EnemyBase* aimed = WeaponAutoAim ? WeaponAutoAim->EnemyTarget() : nullptr;
    if (aimed) {
        engine::Vec3 to = aimed->GetTransform().Position() - origin;
        float flat = std::sqrt(to.x * to.x + to.z * to.z); // heights ignored
        // With a range of 9 and no bonuses the reach is about 3: an enemy 2 away ends the beam at
        // 2, one 5 away at 3.
        local.z = std::min(flat * c_RangeConversion, reach);
    } else {
        local.z = reach;
    }
    m_EndPoint->SetLocalPosition(local);
    m_StartPoint->SetPosition(origin);

    engine::RaycastHit hit;
    // Starting 2 above the end point also finds ground that lies somewhat higher. On a miss the
    // end stays where it is.
    if (App().Physics().Raycast(m_EndPoint->Position() + engine::Vec3(0.0f, 2.0f, 0.0f),
                                engine::Vec3(0.0f, -1.0f, 0.0f), std::numeric_limits<float>::infinity(),
                                m_Ground, hit)) {
        m_EndPoint->SetPosition(hit.point);
    }

    const engine::Vec3 s = m_StartPoint->Position();
    const engine::Vec3 e = m_EndPoint->Position();
    // Each strip takes half the space: 0.2 at the eyes puts them 0.1 to either side.
    const engine::Vec3 rs = m_StartPoint->Right() * (m_InitialSpace * 0.5f);
    const engine::Vec3 re = m_EndPoint->Right() * (m_FinalSpace * 0.5f);
    if (m_LeftLaser) {
        const engine::Vec3 left[2] = {s - rs, e - re};
        m_LeftLaser->SetPositions(left, 2);
    }
    if (m_RightLaser) {
        const engine::Vec3 right[2] = {s + rs, e + re};
        m_RightLaser->SetPositions(right, 2);
    }
}

} // namespace drenchwick
