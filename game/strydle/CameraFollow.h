#pragma once

#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

namespace drenchwick {

// The camera rig: eases toward its target (the player, or a moment's other target) plus an offset.
class CameraFollow : public engine::Component {
public:
    engine::Transform* m_Target = nullptr; // designer-set: the default target
    engine::Vec3 m_Offset{0.0f};           // designer-set
    float m_Speed = 5.0f;                  // designer-set: easing rate

    engine::Vec3 TargetPosition() const;
    engine::Transform* CurrentTarget() const { return m_CurrentTarget; }
    void SwitchTarget(engine::Transform* newTarget) { m_CurrentTarget = newTarget; }
    void SwitchTargetToDefault() { m_CurrentTarget = m_Target; }

    void Start() override;
    void Update() override;

private:
    engine::Transform* m_CurrentTarget = nullptr;
};

} // namespace drenchwick
