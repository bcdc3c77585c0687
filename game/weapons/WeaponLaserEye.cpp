/*
 * Keeps a fan of beams sized to the upgrade level and turns it to the player's facing while no
 * enemy is in range. Start makes the current beams, then the reserve for later levels, and then
 * listens for upgrades, each of which adds the missing beams and spreads the fan anew. The
 * player's death and the reward chest's appearance both switch the object off through the same
 * handler.
 */
#include "game/weapons/WeaponLaserEye.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "game/core/SpawnController.h"
#include "game/player/Player.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeDataWeaponLaserEye.h"
#include "game/weapons/LaserEye.h"
#include "game/weapons/WeaponFan.h"
#include "game/weapons/WeaponTarget.h"

#include <algorithm>

namespace drenchwick {

void WeaponLaserEye::Inject(engine::DiContainer& container) {
    m_Factory = container.Resolve<TemplateFactory>();
    m_Player = container.Resolve<Player>();
    m_SpawnController = container.Resolve<SpawnController>();
}

int WeaponLaserEye::Projectiles() const {
    return WeaponFan::Projectiles(m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_Projectiles : 1,
                                  m_ProjectilesUpgradePermanent);
}

void WeaponLaserEye::Start() {
    WeaponTarget = GetComponent<drenchwick::WeaponTarget>();
    CreateLasers();
    // Has to follow CreateLasers: making ahead does nothing while the list of beams is empty.
    MakeLasersAhead();
    if (m_WeaponUpgrade) {
        m_WeaponUpgrade->OnUpgraded.Add(this, &WeaponLaserEye::WeaponUpgraded);
    }
    // Searched for up the hierarchy, so the weapon must already hang under the object with the
    // life component, or the death goes unheard.
    m_PlayerLife = GetGameObject().GetComponentInParent<PlayerLife>();
    if (m_PlayerLife) {
        m_PlayerLife->OnDied.Add(this, &WeaponLaserEye::PlayerDied);
    }
    if (m_SpawnController) {
        m_SpawnController->OnChestSpawnBegin.Add(this, &WeaponLaserEye::PlayerDied);
    }
}

void WeaponLaserEye::OnDestroy() {
    if (m_WeaponUpgrade) {
        m_WeaponUpgrade->OnUpgraded.Remove(this, &WeaponLaserEye::WeaponUpgraded);
    }
    if (m_PlayerLife) {
        m_PlayerLife->OnDied.Remove(this, &WeaponLaserEye::PlayerDied);
    }
    if (m_SpawnController) {
        m_SpawnController->OnChestSpawnBegin.Remove(this, &WeaponLaserEye::PlayerDied);
    }
}

void WeaponLaserEye::CreateLasers() {
    // Only the difference is made: with 2 beams and a count of 3, one. A beam that could not be
    // made is still missing at the next upgrade and is tried again then.
    int missing = Projectiles() - static_cast<int>(Lasers.size());
    if (missing <= 0 || !m_Factory) {
        return; // beams are never removed
    }
    WeaponFan::Create(m_Factory, m_LaserTemplate, m_LaserParent ? *m_LaserParent : GetTransform(), missing,
                      Lasers);
    // Moves the old beams as well: going from 2 to 3 changes the yaws from -10 and 10 to -20, 0
    // and 20.
    ArrangeLasers();
}

void WeaponLaserEye::MakeLasersAhead() {
    // The beams of the top level wait dormant until cards add them, as the hose's jets do.
    WeaponFan::MakeAhead(m_Factory, m_LaserTemplate, m_LaserParent ? *m_LaserParent : GetTransform(),
                         m_WeaponUpgrade, m_ProjectilesUpgradePermanent, Lasers);
}

void WeaponLaserEye::ArrangeLasers() {
    WeaponFan::Arrange(Lasers, c_LaserSpacing, c_LaserAngle); // a single beam keeps its place, straight ahead
}

void WeaponLaserEye::WeaponUpgraded() {
    CreateLasers();
}

void WeaponLaserEye::Update() {
    if (WeaponTarget && WeaponTarget->HasAnyEnemyInRange()) {
        return; // aiming is the auto-aim's work
    }
    WeaponFan::TurnToFacing(GetTransform(), m_Player);
}

void WeaponLaserEye::PlayerDied() {
    GetGameObject().SetActive(false);
}

} // namespace drenchwick
