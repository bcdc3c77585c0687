#pragma once

namespace engine {
class Application;
class Scene;
} // namespace engine

namespace drenchwick {

// The merge laboratory, a stand-alone scene for recording clips: eight items on a shelf,
// two plates on a table, and the recipes that fuse pairs of them.
class LabScene {
public:
    static constexpr const char* kName = "Lab";
    static constexpr const char* kMergeItemFX = "Lab/MergeItemFX";
    static constexpr const char* kDisappearItemFX = "Lab/DisappearItemFX";
    static constexpr int kItemLayer = 15; // the items' colliders, the only thing a click looks for

    // Registers the scene's templates and the scene; returns its build index.
    static int Register(engine::Application& app);
    static void Build(engine::Scene& scene);
};

} // namespace drenchwick
