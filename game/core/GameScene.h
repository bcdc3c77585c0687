#pragma once

namespace engine {
class Application;
class Scene;
} // namespace engine

namespace drenchwick {

class GameController;

// The run scene: installers, the run controller, the wave scheduler, the player, the
// camera rig and the interface, wired as a designer would wire them.
class GameScene {
public:
    static constexpr const char* kName = "Game";
    static constexpr const char* kPlayerTemplate = "Player";

    static void RegisterTemplates(engine::Application& app); // the templates the scene builds from
    static int Register(engine::Application& app);           // returns the scene's build index
    static void Build(engine::Scene& scene);

    static GameController* FindController(engine::Scene& scene);
};

} // namespace drenchwick
