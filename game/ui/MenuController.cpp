#include "game/ui/MenuController.h"

#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameController.h"
#include "game/strydle/CameraFollow.h"
#include "game/utils/CameraPositionBlend.h"

namespace drenchwick {

void MenuController::Start() {
    if (m_GameHUDContainer) {
        m_GameHUDContainer->SetActive(false);
    }
    SetCameraFollow(false);
    if (m_CameraObject && m_CameraMenuPosition) {
        m_CameraObject->GetTransform().SetPositionAndRotation(m_CameraMenuPosition->Position(),
                                                              m_CameraMenuPosition->Rotation());
    }
}

void MenuController::SetCameraFollow(bool enabled) {
    if (CameraFollow* follow = m_CameraObject ? m_CameraObject->GetComponent<CameraFollow>() : nullptr) {
        follow->SetEnabled(enabled);
    }
}

void MenuController::StartGame() {
    // A second tap while the menu hides would start the run twice.
    if (m_Starting) {
        return;
    }
    m_Starting = true;
    // A show still waiting for the menu to finish hiding would bring it back over the run.
    StopRoutine(m_ShowMenuRoutine);
    StartRoutine(HideMenu());
    m_HideUpgradesRoutine = StartRoutine(HideUpgrades());
    auto* blend = m_CameraObject ? m_CameraObject->GetComponent<CameraPositionBlend>() : nullptr;
    if (!blend || !m_CameraGamePosition) {
        DoStartGame(); // nothing to glide: start at once
        return;
    }
    blend->BlendToRotation(*m_CameraGamePosition, 1.0f, &m_CameraRotationAnimationCurve);
    blend->BlendToPosition(*m_CameraGamePosition, 1.0f, &m_CameraPositionAnimationCurve,
                           [handle = engine::Handle<MenuController>(this)] {
                               if (MenuController* menu = handle.Get()) {
                                   menu->DoStartGame();
                               }
                           });
}

void MenuController::DoStartGame() {
    SetCameraFollow(true);
    if (m_GameHUDContainer) {
        m_GameHUDContainer->SetActive(true);
    }
    if (m_GameController) {
        m_GameController->StartGame();
    }
}

void MenuController::OpenUpgradeMenu() {
    if (m_Starting) {
        return;
    }
    StartRoutine(HideMenu());
    // Pending moves of going back a moment ago would close the shop just opened, or show
    // the menu over it.
    StopRoutine(m_HideUpgradesRoutine);
    StopRoutine(m_ShowMenuRoutine);
    if (m_UpgradeMenuContainer) {
        m_UpgradeMenuContainer->SetActive(true);
        // Still on its way out from a moment ago: it comes back.
        if (auto* animator = m_UpgradeMenuContainer->GetComponent<engine::Animator>()) {
            animator->SetTrigger(kShowTrigger);
        }
    }
}

void MenuController::OpenMainMenu() {
    if (m_Starting) {
        return;
    }
    engine::Log::Info("OpenMainMenu");
    StopRoutine(m_ShowMenuRoutine); // one show is enough, however often back is pressed
    m_ShowMenuRoutine = StartRoutine(ShowMenu());
    m_HideUpgradesRoutine = StartRoutine(HideUpgrades());
}

void MenuController::PlayHide(engine::GameObject* panel) {
    if (auto* animator = panel ? panel->GetComponent<engine::Animator>() : nullptr) {
        animator->SetTrigger(kHideTrigger);
    }
}

engine::Routine MenuController::HideMenu() {
    PlayHide(m_MainMenuContainer);
    co_await m_MenuHideTime;
    if (m_MainMenuContainer) {
        m_MainMenuContainer->SetActive(false);
    }
}

engine::Routine MenuController::HideUpgrades() {
    PlayHide(m_UpgradeMenuContainer);
    co_await m_UpgradesHideTime;
    if (m_UpgradeMenuContainer) {
        m_UpgradeMenuContainer->SetActive(false);
    }
}

engine::Routine MenuController::ShowMenu() {
    while (m_MainMenuContainer) {
        if (!m_MainMenuContainer->ActiveSelf()) {
            m_MainMenuContainer->SetActive(true);
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

} // namespace drenchwick
