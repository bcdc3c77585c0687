/*
 * Sets up which physics layers collide by walking each restricted layer against the full list and
 * ignoring the pairs not named.
 */
#include "game/core/GameLayers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"

namespace drenchwick {

void GameLayers::Configure(engine::PhysicsWorld& world) {
    const int all[] = {Default, Ground, Player, Enemy, PlayerWeapon, Pickup, EnemyAttack, Obstacle};
    auto only = [&](int layer, std::initializer_list<int> meets) {
        for (int other : all) {
            bool allowed = false;
            for (int m : meets) {
                allowed = allowed || m == other;
            }
            // The last argument means ignore, hence the negation: for PlayerWeapon, Enemy gets
            // false and the other seven layers get true.
            world.IgnoreLayerCollision(layer, other, !allowed);
        }
    };
    only(PlayerWeapon, {Enemy});
    only(Pickup, {Player});
    only(EnemyAttack, {Player});
    only(Ground, {});
    only(Obstacle, {Player, Enemy});
    world.IgnoreLayerCollision(Enemy, Enemy, false);
    world.IgnoreLayerCollision(Enemy, Player, false);
}

} // namespace drenchwick
