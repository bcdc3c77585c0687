#pragma once

#include "engine/scene/Component.h"

namespace engine {
class FeedbackPlayer;
}

namespace drenchwick {

// The camera's three authored shakes. Each is a feedback player on a child of the camera
// whose sequence a recipe fills (see `BuildDefaultShakes`); a missing player skips its shake.
class CameraFeedbacks : public engine::Component {
public:
    engine::FeedbackPlayer* m_EnemyDeathShake = nullptr;
    engine::FeedbackPlayer* m_ShieldBreakShake = nullptr;
    engine::FeedbackPlayer* m_SuperHeroLandingShake = nullptr;

    void PlayEnemyDeathShake();
    void PlayShieldBreakShake();
    void PlaySuperHeroLandingShake();

    // The game's stock shakes, on the ground plane of `shaken` (the camera object): a light
    // tremor for a kill, a harder jolt for the bubble's burst, the hardest for the landing.
    void BuildDefaultShakes(engine::GameObject& shaken);
};

} // namespace drenchwick
