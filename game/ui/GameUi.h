#pragma once

namespace engine {
class Application;
class GameObject;
class Scene;
} // namespace engine

namespace drenchwick {

class UIRewardChest;
class UpgradeUI;

// The run's user interface on one canvas of 1080 × 1920: the upgrade choice panel and the
// reward pop-up (more panels join it as the game grows).
struct GameUi {
    static constexpr const char* kCardCommon = "UpgradeCardCommon";
    static constexpr const char* kCardRare = "UpgradeCardRare";

    engine::GameObject* canvas = nullptr;
    UpgradeUI* upgradePanel = nullptr;
    UIRewardChest* rewardChest = nullptr;

    static void RegisterTemplates(engine::Application& app);
    static GameUi Build(engine::Scene& scene);
};

} // namespace drenchwick
