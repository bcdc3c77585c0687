#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

class EndScreenInfo;
class EnemyBuilding;
class GameController;
class IntSaveVariable;
class SpawnController;

// The results of a run, on the victory or the game-over panel, with the one-time coin
// doubling and the way on: the next stage or the same one again, both by reloading the scene.
class EndScreen : public engine::Component {
public:
    // [SECTION] Designer-set
    SpawnController* m_SpawnController = nullptr;
    GameController* m_GameController = nullptr;
    IntSaveVariable* m_CurrentStageNumber = nullptr;
    EndScreenInfo* m_VictoryScreen = nullptr;
    EndScreenInfo* m_GameOverScreen = nullptr;

    // [SECTION] Bound to the panels' buttons
    void TryToDoubleCoins();
    void NextLevel();
    void ResetScene();

    int CollectedCoins() const { return m_CollectedCoins; }
    int RescuedCivilians() const { return m_RescuedCivilians; }
    EndScreenInfo* Shown() const { return m_EndScreenInfo; }

    void Start() override;
    void OnDestroy() override;

private:
    void HandleGameStarted();
    void HandleGameEnded(bool success);
    void BuildingCleared(EnemyBuilding* building);
    void DoubleCoins();

    float m_InitialCoins = 0.0f;
    int m_RescuedCivilians = 0;
    int m_CollectedCoins = 0;
    EndScreenInfo* m_EndScreenInfo = nullptr;
    bool m_CoinsDoubled = false;
};

} // namespace drenchwick
