#include "game/enemies/EnemyMovementBase.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/utils/ObjectPoolingSystem.h"

namespace drenchwick {

bool EnemyMovementBase::Paused() const {
    return m_GamePaused && m_GamePaused->Value();
}

void EnemyMovementBase::OnEnable() {
    m_CurrentMovementSpeed =
        m_BaseMovementSpeed * (m_MovementSpawnBonus ? m_MovementSpawnBonus->Value() : 1.0f);
}

void EnemyMovementBase::Start() {
    Rigidbody = GetComponent<engine::Rigidbody>();
}

void EnemyMovementBase::ApplySpeedMultiplier(float baseMultiplier, float duration,
                                             const engine::Template& vfx, std::function<void()> endCallback) {
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    float newSpeed = m_BaseMovementSpeed * baseMultiplier; // the global bonus is not part of it
    if (m_SpeedChangeRoutine) {
        StopRoutine(m_SpeedChangeRoutine); // its callback is not called; its effect stays for the new one
    }
    m_SpeedChangeRoutine = StartRoutine(SpeedChangeRoutine(newSpeed, duration, vfx, std::move(endCallback)));
}

engine::Routine EnemyMovementBase::SpeedChangeRoutine(float newSpeed, float duration, engine::Template vfx,
                                                      std::function<void()> endCallback) {
    if (vfx && !SlowFX()) {
        if (engine::GameObject* fx = ObjectPoolingSystem::Get(vfx)) {
            fx->GetTransform().SetParent(&GetTransform(), false);
            fx->GetTransform().SetLocalPosition(engine::Vec3(0.0f, m_SlowFXOffsetY, 0.0f));
            m_SlowFX.Reset(fx);
        }
    }
    m_CurrentMovementSpeed = newSpeed;
    if (newSpeed < m_BaseMovementSpeed) {
        m_IsSlowed = true;
    }
    co_await engine::WaitForSeconds(duration); // runs on through pauses
    m_IsSlowed = false;
    m_CurrentMovementSpeed = m_BaseMovementSpeed; // the plain base until the next spawn
    ReturnSlowFX();
    m_SpeedChangeRoutine.Reset();
    if (endCallback) {
        endCallback();
    }
}

engine::GameObject* EnemyMovementBase::SlowFX() const {
    engine::GameObject* fx = m_SlowFX.Get();
    return fx && fx->ActiveSelf() && fx->GetTransform().Parent() == &GetTransform() ? fx : nullptr;
}

// Only an effect still attached goes back: one that parked itself is in its queue already,
// and putting it there again would hand the same object out twice.
void EnemyMovementBase::ReturnSlowFX() {
    if (engine::GameObject* fx = SlowFX()) {
        ObjectPoolingSystem::Put(fx);
    }
    m_SlowFX.Reset();
}

void EnemyMovementBase::Dispose() {
    m_CurrentMovementSpeed =
        m_BaseMovementSpeed * (m_MovementSpawnBonus ? m_MovementSpawnBonus->Value() : 1.0f);
    m_IsSlowed = false;
    ReturnSlowFX();
}

} // namespace drenchwick
