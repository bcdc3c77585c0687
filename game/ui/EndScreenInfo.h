#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace drenchwick {

// A results panel (one for a win, one for a loss): the run's numbers and the one-time
// double-coins offer.
class EndScreenInfo : public engine::Component {
public:
    // [SECTION] Designer-set
    engine::Text* m_TotalEnemiesKilledNumber = nullptr;
    engine::Text* m_TotalRescuedCiviliansNumber = nullptr;
    engine::Text* m_CollectedCoinsNumber = nullptr;
    engine::GameObject* m_RewardedVideoContent = nullptr; // the double-coins offer
    engine::Button* m_CurrencyButton = nullptr;           // the double-coins button

    void SetupInfo(int enemiesKilled, int npcRescued, int coinsCollect);
    void UpdateCoinsCollected(int coinsCollected); // and withdraws the offer
};

} // namespace drenchwick
