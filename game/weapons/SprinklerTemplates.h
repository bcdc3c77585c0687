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

    static void AddTo(engine::Scene& scene, engine::GameObject& player, const GameContent& content);
};

} // namespace drenchwick
