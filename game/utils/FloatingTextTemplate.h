#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace drenchwick {

// The damage number's template: a label that shoots up and settles, holds, then fades,
// with a quick pop at every hit.
struct FloatingTextTemplate {
    static engine::GameObject* Build(engine::Scene& scene);
};

} // namespace drenchwick
