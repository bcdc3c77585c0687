#pragma once

#include "engine/core/Object.h"
#include "engine/math/MathUtil.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"
#include "game/utils/Disposable.h"

#include <functional>

namespace engine {
class Rigidbody;
}

namespace drenchwick {

class BoolVariable;
class FloatVariable;

// Holds an enemy's speed, applies the global movement bonus at spawn, and carries the
// timed speed changes (the nitrogen bomb's slows) with their slow effect.
class EnemyMovementBase : public engine::Component, public Disposable {
public:
    // [SECTION] Designer-set
    float m_SlowFXOffsetY = 1.0f;
    BoolVariable* m_GamePaused = nullptr;
    FloatVariable* m_MovementSpawnBonus = nullptr;
    float m_BaseMovementSpeed = 1.0f;

    float CurrentMovementSpeed() const { return m_CurrentMovementSpeed; }
    bool IsSlowed() const { return m_IsSlowed; }
    engine::GameObject* SlowFX() const; // the slow effect while it is still attached to this enemy

    void ApplySpeedMultiplier(float baseMultiplier, float duration, const engine::Template& vfx,
                              std::function<void()> endCallback);

    void OnEnable() override;
    void Start() override;
    void Dispose() override;

protected:
    bool Paused() const;
    engine::Rigidbody* Rigidbody = nullptr;

private:
    engine::Routine SpeedChangeRoutine(float newSpeed, float duration, engine::Template vfx,
                                       std::function<void()> endCallback);
    void ReturnSlowFX();

    float m_CurrentMovementSpeed = 0.0f;
    bool m_IsSlowed = false;
    engine::RoutineHandle m_SpeedChangeRoutine;
    // Checked: the effect may have parked itself (its particles died out) and been handed to
    // another enemy since.
    engine::Handle<engine::GameObject> m_SlowFX;
};

} // namespace drenchwick
