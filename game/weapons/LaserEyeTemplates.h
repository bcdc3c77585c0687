#pragma once

namespace engine {
class Application;
class GameObject;
class Scene;
} // namespace engine

namespace drenchwick {

struct GameContent;

// The laser eyes: the beam template, and the weapon on the firefighter that fans the beams.
class LaserEyeTemplates {
public:
    static constexpr const char* kLaserEye = "LaserEye";

    static void Register(engine::Application& app, const GameContent& content);
    // Builds the weapon's parts on `weapon`, an object under the player's root.
    static void AddToPlayer(engine::Scene& scene, engine::GameObject& weapon, const GameContent& content);
};

} // namespace drenchwick
