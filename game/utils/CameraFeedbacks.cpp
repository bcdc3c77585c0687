/*
 * Builds three camera shakes as child objects and plays them on request. All requests go through
 * one helper that checks the player's setting.
 */
#include "game/utils/CameraFeedbacks.h"

#include "engine/render/FeedbackPlayer.h"
#include "engine/render/ShakeFeedback.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/data/GameSettings.h"

namespace drenchwick {

namespace {
// The setting is read on each call, so switching shakes off takes effect from the next one. A
// player that is not set is skipped.
void Play(engine::FeedbackPlayer* player) {
    if (!GameSettings::Current().screenShake) {
        return; // the player turned shakes off
    }
    if (player) {
        player->PlayFeedbacks();
    }
}

engine::FeedbackPlayer* MakeShake(engine::GameObject& owner, engine::GameObject& shaken, const char* name,
                                  float amplitude, float frequency, float duration) {
    engine::GameObject* holder = owner.GetScene().CreateGameObject(name, &owner.GetTransform());
    auto* player = holder->AddComponent<engine::FeedbackPlayer>();
    // The axes leave Y at zero, so the shake moves along X and Z.
    player->Add<engine::ShakeFeedback>(shaken, amplitude, frequency, duration)
        .SetAxes(engine::Vec3(1.0f, 0.0f, 1.0f));
    return player;
}
} // namespace

void CameraFeedbacks::PlayEnemyDeathShake() {
    Play(m_EnemyDeathShake);
}

void CameraFeedbacks::PlayShieldBreakShake() {
    Play(m_ShieldBreakShake);
}

void CameraFeedbacks::PlaySuperHeroLandingShake() {
    Play(m_SuperHeroLandingShake);
}

void CameraFeedbacks::BuildDefaultShakes(engine::GameObject& shaken) {
    engine::GameObject& owner = GetGameObject();
    // From here down the shakes get stronger, slower and longer: amplitude 0.08 to 0.6, frequency
    // 30 to 20, duration 0.15 to 0.5.
    m_EnemyDeathShake = MakeShake(owner, shaken, "EnemyDeathShake", 0.08f, 30.0f, 0.15f);
    m_ShieldBreakShake = MakeShake(owner, shaken, "ShieldBreakShake", 0.3f, 25.0f, 0.3f);
    m_SuperHeroLandingShake = MakeShake(owner, shaken, "SuperHeroLandingShake", 0.6f, 20.0f, 0.5f);
}

} // namespace drenchwick
