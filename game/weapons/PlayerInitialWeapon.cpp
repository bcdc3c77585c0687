/*
 * Grants upgrade levels when the game-started event fires, drawing the bonus weapons without
 * repeats. Inject has to run before Start, because Start subscribes through the controller that
 * Inject resolved.
 */
#include "game/weapons/PlayerInitialWeapon.h"

#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "game/core/GameController.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

#include <algorithm>

namespace drenchwick {

void PlayerInitialWeapon::Inject(engine::DiContainer& container) {
    m_GameController = container.Resolve<GameController>();
    m_UpgradeController = container.Resolve<UpgradeController>();
}

void PlayerInitialWeapon::Start() {
    if (m_GameController) {
        m_GameController->OnGameStarted.Add(this, &PlayerInitialWeapon::HandleGameStarted);
    }
}

void PlayerInitialWeapon::OnDestroy() {
    if (m_GameController) {
        m_GameController->OnGameStarted.Remove(this, &PlayerInitialWeapon::HandleGameStarted);
    }
}

void PlayerInitialWeapon::HandleGameStarted() {
    if (m_WeaponUpgrade) {
        m_WeaponUpgrade->Upgrade();
    }
    // The starting weapon is left out, so a bonus draw cannot give it a second level.
    std::vector<UpgradeDataBase*> candidates;
    if (m_UpgradeController) {
        for (UpgradeDataBase* w : m_UpgradeController->WeaponUpgrades()) {
            if (w != m_WeaponUpgrade) {
                candidates.push_back(w);
            }
        }
    }
    // A bonus of 1.5 passes at i = 0 and i = 1, so it grants two weapons; without the permanent
    // upgrade it is 0 and grants none.
    float bonus =
        m_BonusWeaponsUpgradePermanent ? m_BonusWeaponsUpgradePermanent->CurrentBonus().m_Value : 0.0f;
    // Compared as floats, so a fractional value rounds up. With more bonus weapons than
    // weapons, every weapon is granted once and the rest of the bonus is left unused.
    for (int i = 0; bonus > static_cast<float>(i) && !candidates.empty(); ++i) {
        int index = Rng().Range(0, static_cast<int>(candidates.size()));
        candidates[static_cast<std::size_t>(index)]->Upgrade();
        // Removing the drawn weapon keeps a later draw from picking it again.
        candidates.erase(candidates.begin() + index);
    }
}

} // namespace drenchwick
