/*
 * Shrinks a ring's model and collider with its life through the scaling it shares with other
 * fires, measured against the collider radius recorded in Start.
 */
#include "game/enemies/EnemyFlamering.h"

#include "engine/physics/SphereCollider.h"
#include "game/enemies/EnemyFire.h"

namespace drenchwick {

void EnemyFlamering::SetLife(float value) {
    EnemyBase::SetLife(value);
    ScaleFireFromLife(*this, m_Model, MinScale, OriginalColliderRadius, MinColliderRadius);
}

void EnemyFlamering::OnEnable() {
    EnemyBase::OnEnable();
    StartRoutine(GrowFireIn(*this, m_Model));
}

void EnemyFlamering::Start() {
    EnemyBase::Start();
    if (m_Collider) {
        OriginalColliderRadius = m_Collider->Radius();
    }
}

} // namespace drenchwick
