#include "game/weapons/WeaponTsunami.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "game/character/CharacterAnimationBehaviour.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"
#include "game/player/Player.h"
#include "game/strydle/StrydleMovement.h"
#include "game/upgrades/UpgradeDataWeaponTsunami.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/weapons/Tsunami.h"

namespace drenchwick {

void WeaponTsunami::Inject(engine::DiContainer& container) {
    WeaponBase::Inject(container);
    m_Player = container.Resolve<Player>();
    m_Feedbacks = container.Resolve<CameraFeedbacks>();
}

float WeaponTsunami::BaseAttackInterval() const {
    return m_Upgrade ? m_Upgrade->CurrentBonus().m_Cooldown : 0.0f;
}

void WeaponTsunami::Start() {
    // In place of the base steps: no trigger, no tracker, no range.
    if (m_Tsunami) {
        m_Tsunami->GetTransform().SetParent(nullptr, true); // the wave stays where it rose
        m_Tsunami->GetGameObject().SetActive(false);
    }
    if (m_Upgrade) {
        m_Upgrade->OnUpgraded.Add(this, &WeaponTsunami::Shoot); // every level taken casts at once
    }
    if (m_SpawnController) {
        m_SpawnController->OnChestSpawnBegin.Add(this, &WeaponTsunami::DisableWeapon);
    }
}

void WeaponTsunami::OnDestroy() {
    WeaponBase::OnDestroy();
    if (m_Upgrade) {
        m_Upgrade->OnUpgraded.Remove(this, &WeaponTsunami::Shoot);
    }
}

void WeaponTsunami::OnEnable() {
    // Switched on by its first level: a wave goes out at once.
    StartShootDelayed();
}

void WeaponTsunami::Shoot() {
    // The first level arrives while the weapon is still hidden: the activation that follows starts the cast.
    if (GetGameObject().ActiveInHierarchy()) {
        StartShootDelayed();
    }
}

void WeaponTsunami::StartShootDelayed() {
    if (ShootRoutine) {
        StopRoutine(ShootRoutine);
        ShootRoutine.Reset();
    }
    ShootRoutine = StartRoutine(ShootDelayed());
}

engine::Routine WeaponTsunami::ShootDelayed() {
    co_await engine::NextFrame{};
    if (auto* animation = m_Player ? m_Player->GetComponent<CharacterAnimationBehaviour>() : nullptr) {
        animation->Tsunami(); // the firefighter raises the arms for the cast, then slams
    }
    co_await engine::WaitForSeconds(c_CastDelay);
    if (m_LockMovement && m_Movement) {
        m_Movement->LockMovement(true); // stops, and ignores the steering
    }
    co_await engine::WaitForSeconds(c_HoldTime);
    if (m_Feedbacks) {
        m_Feedbacks->PlaySuperHeroLandingShake();
    }
    if (m_Tsunami) {
        const engine::Vec3 at = m_Player ? m_Player->GetTransform().Position() : GetTransform().Position();
        m_Tsunami->GetTransform().SetPosition(at);
        m_Tsunami->Play();
    }
    co_await engine::WaitForSeconds(c_HoldTime);
    // A pause now leaves the hold in place; the pause's own end lets the player go.
    if (m_LockMovement && m_Movement && !(m_GamePaused && m_GamePaused->Value())) {
        m_Movement->UnlockMovement();
    }
}

} // namespace drenchwick
