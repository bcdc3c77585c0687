/*
 * Assembles the playable scene in code: it registers the templates, then builds the controllers,
 * player, camera rig and interface and connects them by assigning pointers. Register puts layers
 * and templates in place first, because Build loads the player and some effects by template name.
 * Build creates objects before it wires them, so the fields of the controllers and the installer
 * are filled only towards its end. One pause variable from GameAssets is shared by several of the
 * player's components, the pause menu, the upgrades, the spawner and the run controller, so they
 * all see the same pause.
 */
#include "game/core/GameScene.h"

#include "engine/app/Application.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiNavigator.h"
#include "game/character/CharacterAnimationBehaviour.h"
#include "game/character/FirefighterModel.h"
#include "game/collectable/CollectableTemplates.h"
#include "game/collectable/RewardChest.h"
#include "game/collectable/UIRewardChest.h"
#include "game/core/EnvironmentTemplates.h"
#include "game/core/GameAssets.h"
#include "game/core/GameController.h"
#include "game/core/GameInstaller.h"
#include "game/core/GameLayers.h"
#include "game/core/SpawnController.h"
#include "game/core/SpawnInstaller.h"
#include "game/data/ExperienceContentLoader.h"
#include "game/data/ExperienceTable.h"
#include "game/data/GameContent.h"
#include "game/data/StageCollectionData.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/player/Player.h"
#include "game/player/PlayerExperience.h"
#include "game/player/PlayerLife.h"
#include "game/player/PlayerLifeRegeneration.h"
#include "game/player/PlayerRevive.h"
#include "game/services/InAppReviewController.h"
#include "game/strydle/CameraFollow.h"
#include "game/strydle/KeyboardInput.h"
#include "game/strydle/SteeringInputSelector.h"
#include "game/strydle/StrydleInput.h"
#include "game/strydle/StrydleMovement.h"
#include "game/ui/DamageFeedbackUi.h"
#include "game/ui/GameUi.h"
#include "game/ui/HudUi.h"
#include "game/ui/MarkerBoss.h"
#include "game/ui/MarkerChest.h"
#include "game/ui/MarkerEnemy.h"
#include "game/ui/MarkerRescue.h"
#include "game/ui/MenuUi.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/ReviveUi.h"
#include "game/ui/SettingsApplier.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UiBuilder.h"
#include "game/upgrades/UpgradeController.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/CameraModeChanger.h"
#include "game/utils/CameraPositionBlend.h"
#include "game/utils/CameraPositionBlendPoint.h"
#include "game/utils/CameraWidthLimit.h"
#include "game/utils/CameraZoom.h"
#include "game/utils/FloatingTextTemplate.h"
#include "game/utils/FollowObject.h"
#include "game/utils/QaBuildLabel.h"
#include "game/utils/TemplateNames.h"
#include "game/weapons/PlayerShield.h"
#include "game/weapons/ReviveTemplates.h"
#include "game/weapons/WeaponAutoAim.h"
#include "game/weapons/WeaponTemplates.h"
#include <glm/geometric.hpp>
#include <memory>

namespace drenchwick {

// Collects the recipes for everything built from templates. The player's lambda does its lookups
// when the player is built, so it can name templates that are registered further down, such as the
// revive blast.
void GameScene::RegisterTemplates(engine::Application& app, const GameContent& content) {
    engine::ResourceStore& resources = app.Resources();
    const GameContent* c = &content;
    resources.RegisterTemplate(TemplateNames::kPlayer, [c](engine::Scene& s) {
        GameAssets assets = GameAssets::From(s.App().Resources());
        engine::GameObject* root = s.CreateGameObject("Player");
        root->SetLayer(GameLayers::Player);
        auto* player = root->AddComponent<Player>();
        auto* body = root->AddComponent<engine::Rigidbody>();
        body->SetMass(4.0f); // the crowd leans on the firefighter without carrying them off
        // Height and rotation are frozen so that contacts can only push the player across the
        // ground, not lift, sink or spin them.
        body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                             engine::RigidbodyConstraints::FreezeRotation);
        root->AddComponent<engine::SphereCollider>(0.45f);

        auto material = std::make_shared<engine::Material>("firefighter");
        material->SetColor(glm::vec4(0.95f, 0.8f, 0.15f, 1.0f));
        // The damage opacity starts at zero. PlayerLife owns the parameter's name and is given the
        // model's renderers below.
        material->SetFloat(PlayerLife::c_DamageOpacity, 0.0f);
        FirefighterModel firefighter = FirefighterModel::Build(s, *root, material);
        engine::GameObject* eyes = s.CreateGameObject("Eyes", &root->GetTransform());
        eyes->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 1.6f, 0.15f));
        player->m_Eyes = &eyes->GetTransform();

        auto* movement = root->AddComponent<StrydleMovement>();
        // Movement is handed the root as its model, while the animation further down gets the
        // firefighter's own model, with the root as its forward reference.
        movement->m_Model = &root->GetTransform();
        movement->m_GamePaused = assets.gamePaused;
        movement->m_MovementUpgrade = c->upgrades.movement.run;
        movement->m_MovementUpgradePermanent = c->upgrades.movement.permanent;
        root->AddComponent<StrydleInput>();
        auto* keyboard = root->AddComponent<KeyboardInput>();
        root->AddComponent<SteeringInputSelector>()->m_Keyboard = keyboard;

        auto* life = root->AddComponent<PlayerLife>();
        life->m_MaxLife = 100.0f;
        life->m_HealthUpgrade = c->upgrades.life.run;
        life->m_HealthUpgradePermanent = c->upgrades.life.permanent;
        life->m_RenderersDamage = firefighter.renderers;
        auto* revive = root->AddComponent<PlayerRevive>();
        revive->m_PlayerLife = life;
        revive->m_ReviveDamageAOE = s.App().Resources().LoadTemplate(ReviveTemplates::kReviveBlast);
        revive->m_ReviveFX = s.App().Resources().LoadTemplate(ReviveTemplates::kReviveFX);
        revive->m_GamePaused = assets.gamePaused;
        revive->m_ReviveUpgradePermanent = c->upgrades.revive;
        auto* regeneration = root->AddComponent<PlayerLifeRegeneration>();
        regeneration->m_RegenerationUpgrade = c->upgrades.regeneration.run;
        regeneration->m_RegenerationUpgradePermanent = c->upgrades.regeneration.permanent;
        regeneration->m_GamePaused = assets.gamePaused;
        auto* experience = root->AddComponent<PlayerExperience>();
        experience->m_Experience = assets.playerExperience;
        experience->m_ExperienceTable =
            s.App().Resources().Asset<ExperienceTable>(ExperienceContentLoader::kAsset);
        experience->m_CurrentStageNumber = assets.currentStageNumber;
        // The weapons go on before the search for WeaponAutoAim below, which would otherwise find
        // nothing and leave the aim target unset.
        WeaponTemplates::AddPlayerWeapons(s, *root, *c);
        auto* animation = root->AddComponent<CharacterAnimationBehaviour>();
        animation->m_Animator = firefighter.model->GetComponent<engine::Animator>();
        animation->m_ForwardReference = &root->GetTransform();
        animation->m_Model = &firefighter.model->GetTransform();
        // The hose turns toward what it sprays: the firefighter faces the same way.
        if (auto* hose = root->GetComponentInChildren<WeaponAutoAim>(true)) {
            animation->m_AimTarget = &hose->GetTransform();
        }
        return root;
    });
    resources.RegisterTemplate(TemplateNames::kFloatingText,
                               [](engine::Scene& s) { return FloatingTextTemplate::Build(s); });
    CollectableTemplates::Register(app, content);
    WeaponTemplates::Register(app, content);
    ReviveTemplates::Register(app, content);
    GameUi::RegisterTemplates(app);
    MenuUi::RegisterTemplates(app);
    EnemyTemplates::Register(app, content);
    EnvironmentTemplates::Register(app, content);
}

// Over the shoulder the rig rides a mount on the player, turned so that the camera under it
// looks ahead from behind the firefighter's right shoulder; markers at the screen's edge mean
// nothing from there, so they go. The normal pose follows the player unturned, which is where
// the follow rig itself would be.
void GameScene::WireCameraModes(engine::Scene& scene, CameraModeChanger& changer, engine::GameObject& rig,
                                engine::GameObject& camera, engine::GameObject& player,
                                std::initializer_list<engine::Component*> markers) {
    // The camera under the rig is pitched 60 degrees down, so a rig turned by -42 leaves it
    // looking 18 degrees down.
    const engine::Quat mountTurn = engine::Euler(engine::Vec3(-42.0f, 0.0f, 0.0f));
    const engine::Vec3 eye(0.7f, 2.6f, -3.2f); // behind the right shoulder, a little above it
    engine::GameObject* mount =
        scene.CreateGameObject("CameraOverTheShoulderPosition", &player.GetTransform());
    mount->GetTransform().SetLocalRotation(mountTurn);
    // Solves for the mount so that the camera lands on the eye point. With the camera at (0, 16,
    // -9) under the rig, the turn carries that offset to about (0, 5.87, -17.39), so the mount
    // goes to about (0.7, -3.27, 14.19); adding the two gives back (0.7, 2.6, -3.2). The camera's
    // local position is read once, so it has to be final before this method runs.
    mount->GetTransform().SetLocalPosition(eye - mountTurn * camera.GetTransform().LocalPosition());
    engine::GameObject* normal = scene.CreateGameObject("CameraNormalPosition");
    auto* follow = normal->AddComponent<FollowObject>();
    follow->m_FollowTarget = &player.GetTransform();
    changer.m_Camera = &rig.GetTransform();
    changer.m_NormalPosition = &normal->GetTransform();
    changer.m_OverTheShoulderPosition = &mount->GetTransform();
    // A null marker is skipped. The list takes the marker's whole object, not just the component.
    for (engine::Component* marker : markers) {
        if (marker) {
            changer.m_ObjectsToToggle.push_back(&marker->GetGameObject());
        }
    }
    // From the shoulder the firefighter is near: backing the eye off would lose them.
    if (auto* limit = camera.GetComponent<CameraWidthLimit>()) {
        changer.m_ScriptsToToggle.push_back(limit);
    }
}

// Collision rules and templates are put in place before the scene is registered, because Build
// loads templates by name. The scene's lambda keeps a pointer to the content, not a copy.
int GameScene::Register(engine::Application& app, const GameContent& content) {
    GameLayers::Configure(app.Physics());
    RegisterTemplates(app, content);
    const GameContent* c = &content;
    return app.RegisterScene(kName, [c](engine::Scene& scene) { Build(scene, *c); });
}

// The order matters: the player precedes the camera rig that targets it, the HUD precedes the
// wiring of the life and shield bars, and the controllers exist before the menu that refers to
// them.
void GameScene::Build(engine::Scene& scene, const GameContent& content) {
    engine::Application& app = scene.App();
    GameAssets assets = GameAssets::From(app.Resources());

    engine::GameObject* installers = scene.CreateGameObject("Installers");
    // Added empty at this point; its fields are assigned at the end, when all the objects it
    // refers to exist.
    auto* gameInstaller = installers->AddComponent<GameInstaller>();
    installers->AddComponent<SpawnInstaller>();

    auto* controller = scene.CreateGameObject("GameController")->AddComponent<GameController>();
    auto* spawner = scene.CreateGameObject("SpawnController")->AddComponent<SpawnController>();
    auto* upgrades = scene.CreateGameObject("UpgradeController")->AddComponent<UpgradeController>();

    // The player comes out of the template complete with weapons and life. The parts that belong
    // to this scene, such as the health bar, are attached afterwards.
    engine::GameObject* playerObject = app.Instantiate(app.Resources().LoadTemplate(TemplateNames::kPlayer));
    auto* player = playerObject->GetComponent<Player>();

    engine::GameObject* rig = scene.CreateGameObject("CameraRig");
    auto* follow = rig->AddComponent<CameraFollow>();
    rig->AddComponent<CameraPositionBlend>();
    follow->m_Target = &playerObject->GetTransform();
    // With no offset the rig aims for the player's own position, and the height and tilt of the
    // view come wholly from the camera's local pose beneath it. The menu and shoulder poses rely
    // on that split, since they are poses for the rig.
    follow->m_Offset = engine::Vec3(0.0f, 0.0f, 0.0f);
    engine::GameObject* cameraObject = scene.CreateGameObject("MainCamera", &rig->GetTransform());
    cameraObject->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 16.0f, -9.0f));
    cameraObject->GetTransform().SetLocalEulerAngles(engine::Vec3(60.0f, 0.0f, 0.0f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetMain(true);
    camera->SetFieldOfView(60.0f);
    // Wider than this, buildings at the screen's sides would lean over like fallen slabs.
    auto* widthLimit = cameraObject->AddComponent<CameraWidthLimit>();
    widthLimit->m_Camera = camera;
    widthLimit->m_MaxHorizontalFieldOfView = 48.0f;
    // The distance is that from the camera to the rig it hangs under: the length of (0, 16, -9) is
    // the square root of 337, about 18.36. It is computed once, so the camera's position has to be
    // set first.
    widthLimit->m_FocusDistance = glm::length(cameraObject->GetTransform().LocalPosition());
    auto* zoom = cameraObject->AddComponent<CameraZoom>();
    zoom->m_Camera = camera;
    auto* feedbacks = cameraObject->AddComponent<CameraFeedbacks>();
    feedbacks->BuildDefaultShakes(*cameraObject);
    auto* modeChanger = cameraObject->AddComponent<CameraModeChanger>();

    // The menu's view looks across the town from low behind the firefighter; play glides
    // it to the follow rig's own pose over the player.
    engine::GameObject* menuPose = scene.CreateGameObject("CameraMenuPosition");
    // This is a pose for the rig, not for the camera. With the camera's own offset and 60 degree
    // pitch added, it puts the eye at about (0, 7.9, -12.46), looking 32 degrees down.
    menuPose->GetTransform().SetPositionAndRotation(engine::Vec3(0.0f, -2.0f, 3.0f),
                                                    engine::Euler(engine::Vec3(-28.0f, 0.0f, 0.0f)));
    menuPose->AddComponent<CameraPositionBlendPoint>()->m_Camera = camera;
    engine::GameObject* gamePose = scene.CreateGameObject("CameraGamePosition");
    // Built from the player's position and the same offset the follow rig uses, so the glide ends
    // where following begins and the view does not jump. A changed offset carries over by itself,
    // as long as it is set above this line.
    gamePose->GetTransform().SetPosition(playerObject->GetTransform().Position() + follow->m_Offset);
    gamePose->AddComponent<CameraPositionBlendPoint>()->m_Camera = camera;

    GameUi ui = GameUi::Build(scene);
    QaBuildLabel::Build(scene, ui.canvas);
    // The HUD has to exist before the marker, health bar and shield wiring below, which takes its
    // parts.
    HudUi hud = HudUi::Build(scene, ui.canvas, player);
    WireCameraModes(scene, *modeChanger, *rig, *cameraObject, *playerObject,
                    {hud.enemyMarker, hud.bossMarker, hud.chestMarker, hud.rescueMarker});
    auto* playerLife = playerObject->GetComponent<PlayerLife>();
    // The player's template cannot know the HUD, so the bars are attached here. The same bar
    // object serves as both container and canvas.
    playerLife->m_HealthContainer = hud.healthBar;
    playerLife->m_HealthCanvas = hud.healthBar;
    playerLife->m_HealthFill = hud.healthFill;
    playerLife->m_HealthBackFill = hud.healthBackFill;
    // A player without a shield is accepted; the shield bar is then left unconnected.
    if (auto* shield = playerObject->GetComponentInChildren<PlayerShield>(true)) {
        shield->m_ShieldBar = hud.shieldBar;
        shield->m_ShieldFill = hud.shieldFill;
    }
    ReviveUi::Build(scene, ui.canvas, playerObject->GetComponent<PlayerRevive>());
    DamageFeedbackUi::Build(scene);
    UIRewardChest* rewardChest = ui.rewardChest;
    // Settings open over every other screen, from the main menu and from the pause menu.
    SettingsPanel* settings = SettingsPanel::Build(scene, UiBuilder(scene).Canvas("SettingsCanvas", 50));
    PauseMenu::Build(scene, ui.canvas, settings)->m_GamePaused = assets.gamePaused;
    scene.CreateGameObject("Settings")->AddComponent<SettingsApplier>();
    scene.CreateGameObject("UiNavigator")->AddComponent<engine::UiNavigator>();

    // The controllers go into this bundle while their own fields are still unset. Those are
    // assigned after MenuUi::Build returns, so that call can keep the pointers but cannot yet
    // count on what the controllers refer to.
    MenuRefs menuRefs;
    menuRefs.controller = controller;
    menuRefs.spawner = spawner;
    menuRefs.upgrades = upgrades;
    menuRefs.currentStageNumber = assets.currentStageNumber;
    menuRefs.cameraRig = rig;
    menuRefs.cameraMenuPose = &menuPose->GetTransform();
    menuRefs.cameraGamePose = &gamePose->GetTransform();
    menuRefs.hud = hud.root;
    menuRefs.shop = content.upgrades.shop;
    menuRefs.settings = settings;
    MenuUi::Build(scene, menuRefs);

    upgrades->m_GamePaused = assets.gamePaused;
    upgrades->m_UpgradeUI = ui.upgradePanel;
    upgrades->m_AllUpgrades = content.upgrades.allRun;
    upgrades->m_NormalUpgrades = content.upgrades.normalOffers;
    upgrades->m_WeaponUpgrades = content.upgrades.weaponOffers;

    controller->m_GamePaused = assets.gamePaused;
    // The controller and the spawner are given the same stage number variable and the same stage
    // collection, so both look up the run's stage from one source.
    controller->m_CurrentStageNumber = assets.currentStageNumber;
    controller->m_TotalAttempts = assets.totalAttempts;
    controller->m_SpawnController = spawner;
    controller->m_PlayerLife = playerObject->GetComponent<PlayerLife>();
    controller->m_CameraZoom = zoom;
    controller->m_StageCollectionData = assets.stageCollection;

    spawner->m_StageCollection = assets.stageCollection;
    spawner->m_CurrentStageNumber = assets.currentStageNumber;
    spawner->m_GamePaused = assets.gamePaused;
    // The spawner holds these three bonuses so that its Start can set each of them back to 1.
    spawner->m_GlobalHPBonus = assets.globalHPBonus;
    spawner->m_GlobalMovementBonus = assets.globalMovementBonus;
    spawner->m_GlobalDamageBonus = assets.globalDamageBonus;
    // The chest is passed as a name, because the spawner has the factory create it once the last
    // boss falls. The burst effect is passed as a loaded template, because it is taken from the
    // object pool.
    spawner->m_ChestResourcesPath = CollectableTemplates::kRewardChest;
    spawner->m_ChestSpawnParticle = app.Resources().LoadTemplate(TemplateNames::kChestSpawnParticle);

    auto* review = scene.CreateGameObject("InAppReviewController")
                       ->AddComponent<com::qelm::drenchwick::utils::InAppReviewController>();
    // This is the same attempts variable the controller holds, so both work on one count.
    review->m_TotalAttempts = assets.totalAttempts;
    review->m_GameController = controller;

    // InstallBindings reads these fields, so an object it binds has to be named here. PlayerLife
    // is not in the list because the installer finds it through m_Player.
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

// Searches the scene on each call, since Build returns no reference to the controller and
// GameScene stores none.
GameController* GameScene::FindController(engine::Scene& scene) {
    return scene.FindObjectOfType<GameController>();
}

} // namespace drenchwick
