/*
 * Each frame picks an aim point, flattens it to the horizontal plane and blends the weapon's
 * rotation toward it. The point is the held enemy while the lock is on and that enemy stays in
 * range, otherwise the tracker's closest enemy, otherwise one unit ahead of the root transform, so
 * an idle weapon swings back to its root's facing.
 */
#include "game/weapons/WeaponAutoAim.h"

#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyBase.h"
#include "game/weapons/WeaponTarget.h"
#include "game/weapons/WeaponTargetPriority.h"

namespace drenchwick {

namespace {
int PriorityOf(EnemyBase* e) {
    auto* p = e ? e->GetComponent<WeaponTargetPriority>() : nullptr;
    return p ? p->Priority() : 0;
}
} // namespace

void WeaponAutoAim::Start() {
    WeaponTarget = GetComponent<drenchwick::WeaponTarget>();
}

void WeaponAutoAim::Update() {
    engine::Vec3 aim;
    if (m_LockTarget && m_EnemyTarget && WeaponTarget && WeaponTarget->IsEnemyInRange(m_EnemyTarget)) {
        EnemyBase* closest = WeaponTarget->ClosestEnemy();
        // Strictly greater, so a tie keeps the held enemy and the aim does not flip between
        // equals.
        if (PriorityOf(closest) > PriorityOf(m_EnemyTarget)) {
            m_EnemyTarget = closest;
        }
        aim = m_EnemyTarget->GetTransform().Position();
    } else if (WeaponTarget && WeaponTarget->HasAnyEnemyInRange()) {
        m_EnemyTarget = WeaponTarget->ClosestEnemy();
        aim = m_EnemyTarget->GetTransform().Position();
    } else {
        engine::Transform* root = GetTransform().Root();
        aim = root->Position() + root->Forward();
    }
    engine::Vec3 own = GetTransform().Position();
    engine::Vec3 direction(aim.x - own.x, 0.0f, aim.z - own.z);
    // Closer than 0.00001 sideways there is no usable heading, so the rotation stays.
    if (engine::SqrLength(direction) < 1e-10f) {
        return;
    }
    engine::Quat look = engine::LookRotation(engine::NormalizeOrZero(direction), engine::Vec3(0, 1, 0));
    GetTransform().SetRotation(engine::Nlerp(GetTransform().Rotation(), look, m_Speed));
}

} // namespace drenchwick
