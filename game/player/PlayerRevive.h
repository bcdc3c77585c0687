#pragma once

#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace drenchwick {

class BoolVariable;
class GameController;
class PlayerLife;
class UpgradeDataPermanentPassive;

// Answers the player's deaths before the run ends: free revives bought in the shop first,
// then once an offer with a countdown, and only then the death event that loses the run.
class PlayerRevive : public engine::Component {
public:
    // [SECTION] Designer-set
    PlayerLife* m_PlayerLife = nullptr;   // whose death handler is installed
    engine::Template m_ReviveDamageAOE;   // pooled blast hitting the enemies around
    engine::Template m_ReviveFX;          // pooled effect of the revive
    BoolVariable* m_GamePaused = nullptr; // the game-paused flag
    UpgradeDataPermanentPassive* m_ReviveUpgradePermanent = nullptr; // its value: the free revives
    engine::GameObject* m_RewardedVideoReviveContent = nullptr;      // the offer: bar, seconds and buttons
    engine::Image* m_TimeCounterBar = nullptr;                       // empties as the countdown runs
    engine::Text* m_TimeCounterLabel = nullptr;                      // whole seconds left
    float m_HideRewardedVideoReviveContentDuration = 5.0f;           // seconds the offer stays

    // [SECTION] Injected
    GameController* m_GameController = nullptr;

    // [SECTION] State of the run
    engine::RoutineHandle m_RewardedVideoReviveRoutine; // the running countdown
    int m_ReviveCounter = 0;                            // revives used, free and offered
    bool m_HasShowedRewardedVideoRevive = false;

    float Revives() const; // free revives of the permanent upgrade's current level
    bool IsOfferShowing() const { return IsRunning(m_RewardedVideoReviveRoutine); }

    void CheckRevives();                  // installs the handler for the next death
    void Revive();                        // brings the player back with half their life
    void ShowRewardedVideoReviveDialog(); // pauses the game and starts the countdown
    void ShowRewardedVideoAndRevive();    // the offer's revive button
    void GiveUp();                        // the offer's decline button: as if the countdown ran out

    // [SECTION] Lifecycle
    PlayerRevive() { ReserveRoutines(2); } // its dialog's: room made with it, not at the first death
    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine HideRewardedVideoReviveContent();
    void InstallNextDeathHandler();
    void HideOffer();
    void EndOffer(); // hides the offer and lets the death through

    int m_ShownSeconds = -1; // the label's number, so it is written only when it changes
};

} // namespace drenchwick
