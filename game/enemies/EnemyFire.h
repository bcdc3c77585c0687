#pragma once

#include "engine/math/MathUtil.h"
#include "game/enemies/EnemyBase.h"

namespace drenchwick {

// The common fire enemies, bosses included. Their look follows their life: full size at
// full life, down to 30 % as water puts them out, with the collider shrinking alike; they
// grow in when they appear and shake when hit.
class EnemyFire : public EnemyBase {
public:
    static constexpr const char* c_FireOffsetY = "_addOffsetY";
    static constexpr const char* c_HitShake = "_hitShake";

    engine::Transform* m_Model = nullptr; // designer-set: the visible model that is scaled
    engine::RoutineHandle StopShakeRoutine;
    engine::WaitForSeconds StopShakeInterval{0.5f};
    engine::Vec3 MinScale{0.3f};
    float OriginalColliderRadius = 0.0f;
    float MinColliderRadius = 0.3f;

    void SetLife(float value) override;
    void OnEnable() override;
    void Start() override;
    void TakeDamage(float damage) override;
    void Dispose() override;
    void MadeAhead() override;

private:
    engine::Routine AnimateSpawn();
    engine::Routine StopShake();
};

// Scales a fire's model and collider from its life; shared by the fire kinds that shrink.
void ScaleFireFromLife(EnemyBase& fire, engine::Transform* model, const engine::Vec3& minScale,
                       float originalColliderRadius, float minColliderRadius);
engine::Routine GrowFireIn(EnemyBase& fire, engine::Transform* model);

} // namespace drenchwick
