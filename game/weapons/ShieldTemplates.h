#pragma once

namespace engine {
class Application;
class GameObject;
class Image;
class Scene;
} // namespace engine

namespace drenchwick {

struct GameContent;

// The protective bubble: its burst's damage volume and effect, and the bubble on the firefighter.
class ShieldTemplates {
public:
    static constexpr const char* kBubbleBurst = "BubbleBurst";
    static constexpr const char* kBubbleBurstFX = "BubbleBurstFX";

    static void Register(engine::Application& app, const GameContent& content);
    // Builds the bubble on `weapon`, an object under the player's root.
    static void AddToPlayer(engine::Scene& scene, engine::GameObject& weapon, const GameContent& content);
};

} // namespace drenchwick
