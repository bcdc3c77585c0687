#pragma once

#include "engine/math/MathUtil.h"
#include "game/enemies/EnemyBase.h"

namespace drenchwick {

// A ring of flames: shrinks with its life like a fire and grows in when it appears.
class EnemyFlamering : public EnemyBase {
public:
    engine::Transform* m_Model = nullptr; // designer-set
    engine::Vec3 MinScale{0.3f};
    float OriginalColliderRadius = 0.0f;
    float MinColliderRadius = 0.3f;

    void SetLife(float value) override;
    void OnEnable() override;
    void Start() override;
};

} // namespace drenchwick
