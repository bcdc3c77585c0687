/*
 * Waits for a key press, then flees the player through its rigidbody. Update only latches the key,
 * because a press lasts one rendered frame and could fall between physics steps; FixedUpdate does
 * the moving.
 */
#include "game/creatives/EnemyCivilian_Creative.h"

#include "engine/di/DiContainer.h"
#include "engine/input/InputState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/data/BoolVariable.h"
#include "game/player/Player.h"

namespace drenchwick {

EnemyCivilian_Creative::EnemyCivilian_Creative() {
    m_MaxDamageOpacity = 1.0f;
    m_TimeToChangeColor = 0.05f;
    m_TimeWithColorChanged = 0.05f;
    m_TimeToChangeColorBack = 0.1f;
}

void EnemyCivilian_Creative::Inject(engine::DiContainer& container) {
    EnemyBase::Inject(container);
    m_Player = container.TryResolve<Player>();
}

void EnemyCivilian_Creative::Start() {
    EnemyBase::Start();
    m_Rigidbody = GetComponent<engine::Rigidbody>();
}

void EnemyCivilian_Creative::Update() {
    if (Input().GetKeyDown(engine::Key::Alpha1)) {
        m_IsRunning = true;
    }
}

void EnemyCivilian_Creative::FixedUpdate() {
    if (!m_Rigidbody) {
        return;
    }
    const bool paused = m_GamePaused && m_GamePaused->Value();
    if (paused || !m_IsRunning || !m_Player) {
        // Zeroed on every step spent waiting or paused, so the body does not coast on its last
        // velocity.
        m_Rigidbody->SetVelocity(engine::Vec3(0.0f));
        return;
    }
    // Unit length, or zero when both stand on the same spot; then the body stops and keeps its
    // rotation, as there is no direction to face.
    const engine::Vec3 away =
        engine::Vec3(0.0f) -
        engine::NormalizeOrZero(m_Player->GetTransform().Position() - GetTransform().Position());
    m_Rigidbody->SetVelocity(away * m_Speed);
    if (engine::SqrLength(away) > 0.0f) {
        GetTransform().SetRotation(
            engine::Nlerp(GetTransform().Rotation(), engine::LookRotation(away), 0.2f));
    }
}

} // namespace drenchwick
