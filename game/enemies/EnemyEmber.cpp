/*
 * Turns each shot toward the player along the ground; without a player, or with no distance
 * between them, the shot keeps the rotation it came with.
 */
#include "game/enemies/EnemyEmber.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "game/player/Player.h"

#include <glm/geometric.hpp>

namespace drenchwick {

void EnemyEmber::Inject(engine::DiContainer& container) {
    EnemyShooter::Inject(container);
    m_Player = container.TryResolve<Player>();
}

void EnemyEmber::Aim(engine::Transform& shot) {
    if (!m_Player) {
        return;
    }
    engine::Vec3 toPlayer = m_Player->GetTransform().Position() - GetTransform().Position();
    float length = glm::length(toPlayer);
    if (length <= 1e-6f) {
        return; // standing on the player: no direction to turn to
    }
    engine::Vec3 direction = toPlayer / length;
    // Dropping y keeps the shot level when the player is higher or lower: an offset of (3, 1, 4)
    // turns it along (3, 0, 4).
    shot.SetRotation(
        engine::LookRotation(engine::Vec3(direction.x, 0.0f, direction.z), engine::Vec3(0, 1, 0)));
}

} // namespace drenchwick
