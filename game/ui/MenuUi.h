#pragma once

#include <vector>

namespace engine {
class Application;
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace drenchwick {

class EndScreen;
class GameController;
class IntSaveVariable;
class MenuController;
class SpawnController;
class UIPermanentUpgradesMenu;
class UpgradeController;
class UpgradeDataPermanentPassive;

// What the menus stand on in the run scene.
class SettingsPanel;

struct MenuRefs {
    GameController* controller = nullptr;
    SpawnController* spawner = nullptr;
    UpgradeController* upgrades = nullptr;
    IntSaveVariable* currentStageNumber = nullptr;
    engine::GameObject* cameraRig = nullptr;
    engine::Transform* cameraMenuPose = nullptr;
    engine::Transform* cameraGamePose = nullptr;
    engine::GameObject* hud = nullptr;
    std::vector<UpgradeDataPermanentPassive*> shop;
    SettingsPanel* settings = nullptr; // opened by the main menu's SETTINGS
};

// The screens around a run, on their own canvas above the run's: the main menu, the
// permanent upgrade shop, and the victory and game-over panels of the end screen.
struct MenuUi {
    static constexpr const char* kShopRow = "PermanentUpgradeItem";
    static constexpr const char* kChosenCard = "EndScreenUpgradeCard";

    engine::GameObject* canvas = nullptr;
    MenuController* menu = nullptr;
    UIPermanentUpgradesMenu* shop = nullptr;
    EndScreen* endScreen = nullptr;

    static void RegisterTemplates(engine::Application& app);
    static MenuUi Build(engine::Scene& scene, const MenuRefs& refs);
};

} // namespace drenchwick
