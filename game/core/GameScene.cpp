#include "game/core/GameScene.h"

#include "engine/app/Application.h"
#include "game/collectable/UIRewardChest.h"
#include "game/core/GameAssets.h"
#include "game/core/GameController.h"
#include "game/core/GameInstaller.h"
#include "game/core/SpawnController.h"
#include "game/core/SpawnInstaller.h"
#include "game/data/StageCollectionData.h"
#include "game/player/Player.h"
#include "game/player/PlayerLife.h"
#include "game/strydle/CameraFollow.h"
#include "game/upgrades/UpgradeController.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/CameraModeChanger.h"
#include "game/utils/CameraZoom.h"

namespace drenchwick {

void GameScene::RegisterTemplates(engine::Application& app) {
    app.Resources().RegisterTemplate(kPlayerTemplate, [](engine::Scene& s) {
        engine::GameObject* root = s.CreateGameObject("Player");
        auto* player = root->AddComponent<Player>();
        engine::GameObject* eyes = s.CreateGameObject("Eyes", &root->GetTransform());
        eyes->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 1.6f, 0.15f));
        player->m_Eyes = &eyes->GetTransform();
        root->AddComponent<PlayerLife>();
        return root;
    });
}

int GameScene::Register(engine::Application& app) {
    RegisterTemplates(app);
    return app.RegisterScene(kName, &GameScene::Build);
}

void GameScene::Build(engine::Scene& scene) {
    engine::Application& app = scene.App();
    GameAssets assets = GameAssets::From(app.Resources());

    engine::GameObject* installers = scene.CreateGameObject("Installers");
    auto* gameInstaller = installers->AddComponent<GameInstaller>();
    installers->AddComponent<SpawnInstaller>();

    auto* controller = scene.CreateGameObject("GameController")->AddComponent<GameController>();
    auto* spawner = scene.CreateGameObject("SpawnController")->AddComponent<SpawnController>();
    auto* upgrades = scene.CreateGameObject("UpgradeController")->AddComponent<UpgradeController>();

    engine::GameObject* playerObject = app.Instantiate(app.Resources().LoadTemplate(kPlayerTemplate));
    auto* player = playerObject->GetComponent<Player>();

    engine::GameObject* rig = scene.CreateGameObject("CameraRig");
    auto* follow = rig->AddComponent<CameraFollow>();
    engine::GameObject* cameraObject = scene.CreateGameObject("MainCamera", &rig->GetTransform());
    auto* zoom = cameraObject->AddComponent<CameraZoom>();
    auto* feedbacks = cameraObject->AddComponent<CameraFeedbacks>();
    auto* modeChanger = cameraObject->AddComponent<CameraModeChanger>();

    auto* rewardChest = scene.CreateGameObject("UIRewardChest")->AddComponent<UIRewardChest>();

    controller->m_GamePaused = assets.gamePaused;
    controller->m_CurrentStageNumber = assets.currentStageNumber;
    controller->m_TotalAttempts = assets.totalAttempts;
    controller->m_SpawnController = spawner;
    controller->m_PlayerLife = playerObject->GetComponent<PlayerLife>();
    controller->m_CameraZoom = zoom;
    controller->m_StageCollectionData = assets.stageCollection;

    gameInstaller->m_GameController = controller;
    gameInstaller->m_SpawnController = spawner;
    gameInstaller->m_UpgradeController = upgrades;
    gameInstaller->m_Player = player;
    gameInstaller->m_MainCameraFeedbacks = feedbacks;
    gameInstaller->m_CameraModeChanger = modeChanger;
    gameInstaller->m_CameraZoom = zoom;
    gameInstaller->m_CameraFollow = follow;
    gameInstaller->m_UIRewardChest = rewardChest;
}

GameController* GameScene::FindController(engine::Scene& scene) { return scene.FindObjectOfType<GameController>(); }

} // namespace drenchwick
