/*
 * Measures a run through events: the coin balance when it starts, the civilians of the buildings
 * cleared, and the coins gained by its end. The end event picks one of two panels and fills it;
 * the button methods then double the coins or reload the scene.
 */
#include "game/ui/EndScreen.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameController.h"
#include "game/core/SpawnController.h"
#include "game/data/IntSaveVariable.h"
#include "game/data/Wallet.h"
#include "game/enemies/EnemyBuilding.h"
#include "game/ui/EndScreenInfo.h"

#include <vector>

namespace drenchwick {

void EndScreen::Start() {
    m_InitialCoins = Wallet::GetCurrency(Currency::COIN);
    m_RescuedCivilians = 0;
    if (m_GameController) {
        m_GameController->OnGamedEndedDelayed.Add(this, &EndScreen::HandleGameEnded);
        m_GameController->OnGameStarted.Add(this, &EndScreen::HandleGameStarted);
    }
    for (EndScreenInfo* panel : {m_VictoryScreen, m_GameOverScreen}) {
        if (panel) {
            panel->GetGameObject().SetActive(false);
        }
    }
}

// Undoes the subscriptions made in Start, so that the controller doesn't call a destroyed screen.
void EndScreen::OnDestroy() {
    if (m_GameController) {
        m_GameController->OnGamedEndedDelayed.Remove(this, &EndScreen::HandleGameEnded);
        m_GameController->OnGameStarted.Remove(this, &EndScreen::HandleGameStarted);
    }
}

void EndScreen::HandleGameStarted() {
    // Coins spent or earned in the menu before play are not the run's.
    m_InitialCoins = Wallet::GetCurrency(Currency::COIN);
    std::vector<EnemyBuilding*> buildings;
    GetGameObject().GetScene().FindObjectsOfType(buildings);
    for (EnemyBuilding* building : buildings) {
        building->OnRescued.Add(this, &EndScreen::BuildingCleared);
    }
}

void EndScreen::BuildingCleared(EnemyBuilding* building) {
    m_RescuedCivilians += building->CivilianAmount();
}

void EndScreen::HandleGameEnded(bool success) {
    // A balance of 120 at the start and 155 now gives 35; coins spent during the run lower the
    // result.
    m_CollectedCoins = static_cast<int>(Wallet::GetCurrency(Currency::COIN) - m_InitialCoins);
    m_EndScreenInfo = success ? m_VictoryScreen : m_GameOverScreen;
    // With no panel for this outcome the coin count is still kept, but DoubleCoins then refuses as
    // well.
    if (!m_EndScreenInfo) {
        return;
    }
    m_EndScreenInfo->GetGameObject().SetActive(true);
    m_EndScreenInfo->SetupInfo(m_SpawnController ? m_SpawnController->KillCount() : 0, m_RescuedCivilians,
                               m_CollectedCoins);
}

void EndScreen::TryToDoubleCoins() {
    DoubleCoins();
}

void EndScreen::DoubleCoins() {
    // The button goes dead after one use; this keeps a second call from paying again too.
    if (m_CoinsDoubled || !m_EndScreenInfo) {
        return;
    }
    m_CoinsDoubled = true;
    // The run's coins are already in the wallet, so only the same amount again is paid, while the
    // panel shows the sum: for 35 collected, 35 more paid and 70 shown.
    Wallet::AddCurrency(Currency::COIN, static_cast<float>(m_CollectedCoins));
    m_EndScreenInfo->UpdateCoinsCollected(2 * m_CollectedCoins);
}

void EndScreen::NextLevel() {
    if (m_CurrentStageNumber) {
        // The stage number goes up before the reload is asked for; ResetScene by itself repeats
        // the same stage.
        m_CurrentStageNumber->SetValue(m_CurrentStageNumber->Value() + 1);
    }
    ResetScene();
}

void EndScreen::ResetScene() {
    App().LoadScene(GetGameObject().GetScene().BuildIndex());
}

} // namespace drenchwick
