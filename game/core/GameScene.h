#pragma once

#include <initializer_list>

namespace engine {
class Application;
class Component;
class GameObject;
class Scene;
} // namespace engine

namespace drenchwick {

class CameraModeChanger;
class GameController;
struct GameContent;

// The run scene: installers, the run controller, the wave scheduler, the player, the
// camera rig and the interface, wired as a designer would wire them.
class GameScene {
public:
    static constexpr const char* kName = "Game";

    // Registers every template the scene builds from and the scene itself; returns its build
    // index. `content` must outlive the application.
    static int Register(engine::Application& app, const GameContent& content);
    static void Build(engine::Scene& scene, const GameContent& content);

    static GameController* FindController(engine::Scene& scene);

private:
    static void RegisterTemplates(engine::Application& app, const GameContent& content);
    static void WireCameraModes(engine::Scene& scene, CameraModeChanger& changer, engine::GameObject& rig,
                                engine::GameObject& camera, engine::GameObject& player,
                                std::initializer_list<engine::Component*> markers);
};

} // namespace drenchwick
