/*
 * Writes a run's numbers into labels and switches the coin offer. SetupInfo fills the whole panel,
 * and UpdateCoinsCollected later replaces just the coin number and takes the offer away. A label,
 * offer or button left unset is skipped.
 */
#include "game/ui/EndScreenInfo.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace drenchwick {

namespace {
void Show(engine::Text* label, int value) {
    if (label) {
        label->SetText(std::to_string(value));
    }
}
} // namespace

void EndScreenInfo::SetupInfo(int enemiesKilled, int npcRescued, int coinsCollect) {
    Show(m_TotalEnemiesKilledNumber, enemiesKilled);
    Show(m_TotalRescuedCiviliansNumber, npcRescued);
    Show(m_CollectedCoinsNumber, coinsCollect);
    // Doubling nothing is no offer: it shows only when the run earned coins.
    if (m_RewardedVideoContent) {
        m_RewardedVideoContent->SetActive(coinsCollect > 0);
    }
}

void EndScreenInfo::UpdateCoinsCollected(int coinsCollected) {
    Show(m_CollectedCoinsNumber, coinsCollected);
    if (m_RewardedVideoContent) {
        m_RewardedVideoContent->SetActive(false);
    }
    // The button is a reference of its own, so it is disabled here whether or not it sits inside
    // the hidden offer.
    if (m_CurrencyButton) {
        m_CurrencyButton->SetInteractable(false);
    }
}

} // namespace drenchwick
