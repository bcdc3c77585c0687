#include "game/player/PlayerLifeRegeneration.h"

#include "engine/scene/GameObject.h"
#include "game/data/BoolVariable.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"

namespace drenchwick {

void PlayerLifeRegeneration::Start() {
    PlayerLife = GetComponent<drenchwick::PlayerLife>();
    ReserveRoutines(2); // its ticks, and one ending as a card starts them again: room before play
    OnUpgraded();
    // The permanent value is read on each change, not watched: it cannot change during a run.
    if (m_RegenerationUpgrade) {
        m_RegenerationUpgrade->OnUpgraded.Add(this, &PlayerLifeRegeneration::OnUpgraded);
    }
}

void PlayerLifeRegeneration::OnDestroy() {
    if (m_RegenerationUpgrade) {
        m_RegenerationUpgrade->OnUpgraded.Remove(this, &PlayerLifeRegeneration::OnUpgraded);
    }
}

void PlayerLifeRegeneration::OnUpgraded() {
    float run = m_RegenerationUpgrade ? m_RegenerationUpgrade->CurrentBonus().m_Value : 0.0f;
    float permanent =
        m_RegenerationUpgradePermanent ? m_RegenerationUpgradePermanent->CurrentBonus().m_Value : 0.0f;
    RegenerationBonus = run + permanent; // amounts of life: they add, with no 1 to take off
    // A running routine already reads the new bonus on its next tick.
    if (RegenerationBonus > 0.0f && !IsRunning(m_Routine)) {
        m_Routine = StartRoutine(RegenerationRoutine());
    }
}

engine::Routine PlayerLifeRegeneration::RegenerationRoutine() {
    do {
        co_await RegenerationDelay;
        // A paused tick adds nothing but keeps the rhythm.
        if (!(m_GamePaused && m_GamePaused->Value()) && PlayerLife) {
            PlayerLife->SetLife(PlayerLife->Life() + RegenerationBonus);
        }
    } while (RegenerationBonus > 0.0f);
}

} // namespace drenchwick
