#pragma once

#include <string>
#include <vector>

namespace engine {
class Application;
class Scene;
} // namespace engine

namespace drenchwick {

struct GameContent;

// The game scene set up for recording clips: the run as always, plus staged moments on
// keys (a shake, a spawn, a knockback, two merges and a civilian who flees).
class CaptureScene {
public:
    static constexpr const char* kName = "Capture";
    static constexpr const char* kMergeFX = "Capture/MergeFX";

    // Registers the scene on top of the game's templates (GameScene::Register comes first);
    // returns its build index. `content` must outlive the application.
    static int Register(engine::Application& app, const GameContent& content);
    static void Build(engine::Scene& scene, const GameContent& content);

    // One line per key, as listed when the scene is asked for.
    static std::vector<std::string> KeyLines();
};

} // namespace drenchwick
