#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace drenchwick {

struct GameContent;

// The tsunami the firefighter casts, with its wave: a ring of water that rises at the
// player's feet and sweeps outward.
class TsunamiTemplates {
public:
    static constexpr int kSegments = 16;     // wall pieces around the ring
    static constexpr float kDuration = 1.4f; // seconds of the sweep
    static constexpr float kMaxRadius = 9.0f;

    // Builds the weapon's parts on `weapon`, an object under the player's root.
    static void AddToPlayer(engine::Scene& scene, engine::GameObject& weapon, const GameContent& content);
};

} // namespace drenchwick
