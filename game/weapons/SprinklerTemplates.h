#pragma once

namespace engine {
class Application;
class GameObject;
class Scene;
} // namespace engine

namespace drenchwick {

struct GameContent;

// The sprinkler the firefighter carries on the back: its spray volume around the player and its look.
class SprinklerTemplates {
public:
    static constexpr float kSprayRadius = 2.8f; // the spray's reach before any range bonus
    static constexpr int kJets = 2;

    // Builds the weapon's parts on `weapon`, an object under the player's root.
    static void AddToPlayer(engine::Scene& scene, engine::GameObject& weapon, const GameContent& content);
};

} // namespace drenchwick
