#pragma once

#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Scene;
} // namespace engine

namespace drenchwick {

class FirefighterRig;

// The visible firefighter under a character's root: a body, two legs, two arms and the
// hose's nozzle, each its own object about its joint, with the controller and the rig
// that moves them.
struct FirefighterModel {
    engine::GameObject* model = nullptr;
    FirefighterRig* rig = nullptr;
    std::vector<engine::MeshRenderer*> renderers; // every part, for the damage flash

    static FirefighterModel Build(engine::Scene& scene, engine::GameObject& root,
                                  const std::shared_ptr<engine::Material>& material);
};

} // namespace drenchwick
