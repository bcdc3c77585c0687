/*
 * Hands the scene objects held in the installer's fields to the dependency container, so that
 * other components can resolve them by type, as SpawnController::Inject does.
 */
#include "game/core/GameInstaller.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "game/player/Player.h"
#include "game/player/PlayerLife.h"

namespace drenchwick {

void GameInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInstance<GameController>(m_GameController);
    container.BindInstance<SpawnController>(m_SpawnController);
    container.BindInstance<UpgradeController>(m_UpgradeController);
    container.BindInstance<Player>(m_Player);
    container.BindInstance<CameraFeedbacks>(m_MainCameraFeedbacks);
    // PlayerLife has no field of its own: it is looked up on the player's object, with null passed
    // when no player is set.
    container.BindFromComponentOn<PlayerLife>(m_Player ? &m_Player->GetGameObject() : nullptr);
    container.BindInstance<CameraModeChanger>(m_CameraModeChanger);
    container.BindInstance<CameraZoom>(m_CameraZoom);
    container.BindInstance<UIRewardChest>(m_UIRewardChest);
    container.BindInstance<CameraFollow>(m_CameraFollow);
}

} // namespace drenchwick
