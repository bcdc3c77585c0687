#pragma once

#include "engine/math/MathUtil.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

namespace engine {
class FeedbackPlayer;
class Transform;
} // namespace engine

namespace drenchwick {

class CameraFeedbacks;
class EnemyBase;

// Plays an enemy's authored hit and death effects: a punch on each hit, and on death a
// burst where it stood and, for the big ones, a tremor of the camera.
class EnemyFeedbacks : public engine::Component {
public:
    // [SECTION] Designer-set (in the enemy's template)
    engine::FeedbackPlayer* m_DamageFeedback = nullptr; // optional: played on a hit
    bool m_ShakeCameraOnDeath = false;
    engine::Template m_DeathParticle;                // optional: placed where the enemy died
    engine::Transform* m_BodyToResetScale = nullptr; // optional: the body the feedbacks may scale
    engine::Vec3 m_BodyOriginalScale{1.0f};

    // [SECTION] Injected
    CameraFeedbacks* m_CameraFeedbacks = nullptr;

    void HandleDamage(EnemyBase* enemy);
    void HandleDeath(EnemyBase* enemy);

    // [SECTION] Lifecycle
    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    EnemyBase* m_Enemy = nullptr;
};

} // namespace drenchwick
