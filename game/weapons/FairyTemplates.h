#pragma once

namespace engine {
class Application;
class GameObject;
class Scene;
} // namespace engine

namespace drenchwick {

struct GameContent;

// The companion fairies: the fairy, its strike and their sparkles, and the weapon the
// firefighter carries.
class FairyTemplates {
public:
    static constexpr const char* kFairy = "OceanFairy";
    static constexpr const char* kStrike = "FairyStrike";
    static constexpr const char* kAttackFX = "FairyAttackFX";
    static constexpr const char* kHitFX = "FairyHitFX";
    static constexpr float kStrikeRadius = 1.1f;

    static void Register(engine::Application& app, const GameContent& content);
    // Builds the weapon's parts on `weapon`, an object under the player's root.
    static void AddToPlayer(engine::Scene& scene, engine::GameObject& weapon, const GameContent& content);
};

} // namespace drenchwick
