/*
 * Decides what happens at each player death by keeping one handler installed in the life
 * component. Game start and a change of the permanent upgrade both choose that handler, and every
 * revive chooses again, from the revives used and whether the offer was shown. A free revive
 * restores the player at once. The offer instead pauses the game and runs a countdown whose
 * routine handle marks it as open; accepting, declining or running out of time each clear that
 * handle before the offer is hidden.
 */
#include "game/player/PlayerRevive.h"

#include "engine/core/FrameTime.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/data/BoolVariable.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/utils/ObjectPoolingSystem.h"

#include <cmath>
#include <string>

namespace drenchwick {

void PlayerRevive::Inject(engine::DiContainer& container) {
    m_GameController = container.Resolve<GameController>();
}

void PlayerRevive::Start() {
    m_HasShowedRewardedVideoRevive = false;
    if (m_GameController) {
        m_GameController->OnGameStarted.Add(this, &PlayerRevive::CheckRevives);
    }
    if (m_ReviveUpgradePermanent) {
        m_ReviveUpgradePermanent->OnUpgraded.Add(this, &PlayerRevive::CheckRevives);
    }
}

void PlayerRevive::OnDestroy() {
    if (m_GameController) {
        m_GameController->OnGameStarted.Remove(this, &PlayerRevive::CheckRevives);
    }
    if (m_ReviveUpgradePermanent) {
        m_ReviveUpgradePermanent->OnUpgraded.Remove(this, &PlayerRevive::CheckRevives);
    }
}

float PlayerRevive::Revives() const {
    return m_ReviveUpgradePermanent ? m_ReviveUpgradePermanent->CurrentBonus().m_Value : 0.0f;
}

void PlayerRevive::CheckRevives() {
    InstallNextDeathHandler();
}

// Free revives come first, then the single offer, then the plain death event. With 2 free revives,
// counts 0 and 1 install Revive; at 2, 2 > 2 fails and the offer is installed; once that has been
// shown, the handler is removed.
void PlayerRevive::InstallNextDeathHandler() {
    if (!m_PlayerLife) {
        return;
    }
    // The handler may outlive this component on the same object only during its teardown.
    engine::Handle<PlayerRevive> self(this);
    if (Revives() > static_cast<float>(m_ReviveCounter)) {
        m_PlayerLife->ChangeDiedDelegate([self] {
            if (PlayerRevive* revive = self.Get()) {
                revive->Revive();
            }
        });
    } else if (!m_HasShowedRewardedVideoRevive) {
        m_PlayerLife->ChangeDiedDelegate([self] {
            if (PlayerRevive* revive = self.Get()) {
                revive->ShowRewardedVideoReviveDialog();
            }
        });
    } else {
        m_PlayerLife->RestoreOriginalDiedDelegate(); // the next death ends the run
    }
}

// Shared by the free revive and the accepted offer. The countdown is stopped first, since left
// running it would reach EndOffer and kill the player just revived.
void PlayerRevive::Revive() {
    if (m_RewardedVideoReviveRoutine) {
        StopRoutine(m_RewardedVideoReviveRoutine);
        m_RewardedVideoReviveRoutine.Reset();
    }
    const engine::Vec3 position = GetTransform().Position();
    for (const engine::Template* source : {&m_ReviveDamageAOE, &m_ReviveFX}) {
        if (*source) {
            if (engine::GameObject* spawned = ObjectPoolingSystem::Get(*source)) {
                spawned->SetName(source->Name());
                spawned->GetTransform().SetPosition(position);
            }
        }
    }
    if (m_PlayerLife) {
        m_PlayerLife->RestoreLifePercentage(0.5f);
    }
    // Counted before the next handler is chosen: with 1 free revive the count becomes 1, so the
    // next death gets the offer. Choosing first would grant a second free one.
    ++m_ReviveCounter;
    if (m_GamePaused) {
        m_GamePaused->SetValue(false);
    }
    InstallNextDeathHandler();
}

void PlayerRevive::ShowRewardedVideoReviveDialog() {
    if (m_GamePaused) {
        m_GamePaused->SetValue(true);
    }
    // Set on showing, not on accepting, so the offer is used up whatever the player answers.
    m_HasShowedRewardedVideoRevive = true;
    if (m_RewardedVideoReviveContent) {
        m_RewardedVideoReviveContent->SetActive(true);
    }
    m_RewardedVideoReviveRoutine = StartRoutine(HideRewardedVideoReviveContent());
    if (!m_RewardedVideoReviveRoutine) {
        EndOffer(); // no countdown could run: an offer that never ends would hold the game paused
    }
}

void PlayerRevive::ShowRewardedVideoAndRevive() {
    if (!IsOfferShowing()) {
        return; // the offer is over: the run is lost already
    }
    // Followed by HideOffer and not EndOffer, which would also call Die on the revived player.
    Revive();
    HideOffer();
}

void PlayerRevive::GiveUp() {
    if (!IsOfferShowing()) {
        return;
    }
    // Stopped before EndOffer so the countdown cannot end the same offer a second time.
    StopRoutine(m_RewardedVideoReviveRoutine);
    m_RewardedVideoReviveRoutine.Reset();
    EndOffer();
}

engine::Routine PlayerRevive::HideRewardedVideoReviveContent() {
    // On frame time, which runs on while the game is paused.
    const float duration = m_HideRewardedVideoReviveContentDuration;
    float remaining = duration;
    // No clamped second equals -1, so the first pass writes the label.
    m_ShownSeconds = -1;
    while (remaining > 0.0f) {
        remaining -= Time().FrameDelta();
        // Rounds up, so 4.98 s left shows 5 and 0 appears only when time is out. A long last frame
        // can leave -1.3, which rounds to -1 and is raised to 0.
        int seconds = static_cast<int>(std::ceil(remaining));
        seconds = seconds < 0 ? 0 : seconds;
        if (m_TimeCounterLabel && seconds != m_ShownSeconds) {
            m_TimeCounterLabel->SetText(std::to_string(seconds));
        }
        m_ShownSeconds = seconds;
        if (m_TimeCounterBar) {
            m_TimeCounterBar->SetFillAmount(duration > 0.0f ? remaining / duration : 0.0f);
        }
        co_await engine::NextFrame{};
    }
    // Cleared before the death goes through, so IsOfferShowing is already false and a late button
    // press does nothing.
    m_RewardedVideoReviveRoutine.Reset();
    EndOffer();
}

void PlayerRevive::HideOffer() {
    if (m_RewardedVideoReviveContent) {
        m_RewardedVideoReviveContent->SetActive(false);
    }
}

void PlayerRevive::EndOffer() {
    HideOffer();
    if (m_PlayerLife) {
        m_PlayerLife->Die(); // no handler is left: the death event ends the run
    }
}

} // namespace drenchwick
