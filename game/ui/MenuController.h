#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace drenchwick {

class GameController;

// The run scene opens on the main menu: the camera shows the scene from the menu's pose
// and the heads-up display is hidden. Play hides the panels, glides the camera to the
// game's pose and only then starts the run.
class MenuController : public engine::Component {
public:
    static constexpr const char* kHideTrigger = "Hide";
    static constexpr const char* kShowTrigger = "Show";

    // [SECTION] Designer-set
    engine::GameObject* m_MainMenuContainer = nullptr;    // with an Animator taking "Hide"
    engine::GameObject* m_UpgradeMenuContainer = nullptr; // the shop, with an Animator taking "Hide"
    GameController* m_GameController = nullptr;
    engine::GameObject* m_GameHUDContainer = nullptr;
    engine::GameObject* m_CameraObject = nullptr; // the rig: CameraFollow and CameraPositionBlend
    engine::Transform* m_CameraMenuPosition = nullptr;
    engine::Transform* m_CameraGamePosition = nullptr;
    engine::AnimationCurve m_CameraPositionAnimationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::AnimationCurve m_CameraRotationAnimationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    // [SECTION] Bound to the menu's buttons
    void StartGame();
    void OpenUpgradeMenu();
    void OpenMainMenu();

    bool Starting() const { return m_Starting; }

    void Start() override;

private:
    void DoStartGame();
    void SetCameraFollow(bool enabled);
    static void PlayHide(engine::GameObject* panel);
    engine::Routine HideMenu();
    engine::Routine HideUpgrades();
    engine::Routine ShowMenu();

    engine::WaitForSeconds m_MenuHideTime{0.5f};
    engine::WaitForSeconds m_UpgradesHideTime{1.0f};
    engine::RoutineHandle m_HideUpgradesRoutine;
    engine::RoutineHandle m_ShowMenuRoutine;
    bool m_Starting = false; // play was pressed: the menu takes no more presses
};

} // namespace drenchwick
