#pragma once

namespace engine {
class Application;
class GameObject;
class Scene;
} // namespace engine

namespace drenchwick {

struct GameContent;

// The nitrogen bomb: the lobbed bomb, the pool it leaves, their effects, and the launcher on
// the firefighter.
class NitrogenBombTemplates {
public:
    static constexpr const char* kBomb = "NitrogenBombShot";
    static constexpr const char* kPool = "NitrogenPool";
    static constexpr const char* kSlowFX = "NitrogenSlowFX";
    static constexpr const char* kHitFX = "NitrogenHitFX";

    static void Register(engine::Application& app, const GameContent& content);
    // Builds the launcher on `weapon`, an object under the player's root.
    static void AddToPlayer(engine::Scene& scene, engine::GameObject& weapon, const GameContent& content);
};

} // namespace drenchwick
