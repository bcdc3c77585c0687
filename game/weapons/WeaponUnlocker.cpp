#include "game/weapons/WeaponUnlocker.h"

#include "engine/scene/GameObject.h"
#include "game/upgrades/UpgradeDataBase.h"

namespace drenchwick {

void WeaponUnlocker::Start() {
    StartRoutine(HideUntilTaken());
}

engine::Routine WeaponUnlocker::HideUntilTaken() {
    // One frame active first, so the weapon's own components subscribe their handlers
    // before this one does, and run before it shows the weapon again.
    co_await engine::NextFrame{};
    if (!m_WeaponUpgrade || m_WeaponUpgrade->Level() != 0) {
        co_return;
    }
    m_WeaponUpgrade->OnUpgraded.Add(this, &WeaponUnlocker::UnlockWeapon);
    GetGameObject().SetActive(false);
}

void WeaponUnlocker::UnlockWeapon() {
    m_WeaponUpgrade->OnUpgraded.Remove(this, &WeaponUnlocker::UnlockWeapon);
    GetGameObject().SetActive(true);
}

void WeaponUnlocker::OnDestroy() {
    if (m_WeaponUpgrade) {
        m_WeaponUpgrade->OnUpgraded.Remove(this, &WeaponUnlocker::UnlockWeapon);
    }
}

} // namespace drenchwick
