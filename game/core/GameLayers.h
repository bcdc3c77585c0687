#pragma once

namespace engine {
class PhysicsWorld;
}

namespace drenchwick {

// The physics layers of the game's objects, and which pairs of them meet.
struct GameLayers {
    static constexpr int Default = 0;
    static constexpr int Ground = 8; // the floor: only rays meet it
    static constexpr int Player = 9; // the firefighter's body
    static constexpr int Enemy = 10; // enemy bodies
    static constexpr int PlayerWeapon =
        11;                                // weapon ranges and damage volumes: triggers that see enemies only
    static constexpr int Pickup = 12;      // coins, life and the chest: triggers that see the player only
    static constexpr int EnemyAttack = 13; // enemy projectiles and explosions: they see the player only
    static constexpr int Obstacle = 14;    // props standing on the ground: solid for the player and enemies

    static void Configure(engine::PhysicsWorld& world);
};

} // namespace drenchwick
