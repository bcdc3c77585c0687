#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace drenchwick {

// A small corner label naming the build, for quality-assurance builds only: it shows when
// the remote debug version matches this build (see DisableQAHack).
struct QaBuildLabel {
    static engine::GameObject* Build(engine::Scene& scene, engine::GameObject* canvas);
};

} // namespace drenchwick
