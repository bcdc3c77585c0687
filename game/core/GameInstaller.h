/*
 * Declares the installer whose fields GameScene::Build fills and whose InstallBindings passes them
 * on to the container.
 */
#pragma once

#include "engine/di/Installer.h"

namespace drenchwick {

class CameraFeedbacks;
class CameraFollow;
class CameraModeChanger;
class CameraZoom;
class GameController;
class Player;
class SpawnController;
class UIRewardChest;
class UpgradeController;

// Binds the scene's singletons, each as one shared instance.
class GameInstaller : public engine::Installer {
public:
    // These pointers are borrowed, not owned, and InstallBindings reads them as they are, so they
    // have to be set before it runs.
    GameController* m_GameController = nullptr;
    SpawnController* m_SpawnController = nullptr;
    UpgradeController* m_UpgradeController = nullptr;
    Player* m_Player = nullptr;
    CameraFeedbacks* m_MainCameraFeedbacks = nullptr;
    CameraModeChanger* m_CameraModeChanger = nullptr;
    CameraZoom* m_CameraZoom = nullptr;
    CameraFollow* m_CameraFollow = nullptr;
    UIRewardChest* m_UIRewardChest = nullptr;

    void InstallBindings(engine::DiContainer& container) override;
};

} // namespace drenchwick
