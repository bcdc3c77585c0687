/*
 * Drives the body straight at the player on each physics step and stops it while the game is
 * paused or there is no player.
 */
#include "game/enemies/EnemyMovementFollow.h"

#include "engine/di/DiContainer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/player/Player.h"

namespace drenchwick {

void EnemyMovementFollow::Inject(engine::DiContainer& container) {
    m_Player = container.Resolve<Player>();
}

void EnemyMovementFollow::FixedUpdate() {
    if (!Rigidbody) {
        return;
    }
    if (Paused() || !m_Player) {
        Rigidbody->SetVelocity(engine::Vec3(0.0f));
        return;
    }
    engine::Vec3 direction =
        engine::NormalizeOrZero(m_Player->GetTransform().Position() - GetTransform().Position());
    Rigidbody->SetVelocity(direction * CurrentMovementSpeed());
    if (engine::SqrLength(direction) > 0.0f) {
        // Turns a tenth of the way on each physics step, so the facing trails behind the movement.
        GetTransform().SetRotation(engine::Nlerp(
            GetTransform().Rotation(), engine::LookRotation(direction, engine::Vec3(0, 1, 0)), 0.1f));
    }
}

} // namespace drenchwick
