#pragma once

#include "game/enemies/EnemyMovementBase.h"

namespace drenchwick {

class Player;

// Wanders, and drifts back toward the player when it strays beyond its leash.
class EnemyMovementRandom : public EnemyMovementBase {
public:
    float m_TimeToChangeDirection = 2.0f; // designer-set
    float m_MaxDistanceFromPlayer = 0.0f; // designer-set: 0 or less, no leash
    float m_DirectionChangeTimer = 0.0f;
    Player* m_Player = nullptr; // injected
    engine::Vec3 m_MovementDirection{0.0f};

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void Dispose() override;
    void ChangeDirection();

private:
    const engine::Quat& Heading(); // the facing of the wander direction, worked out again when it changes

    engine::Vec3 m_HeadedDirection{0.0f}; // the direction m_Heading faces
    engine::Quat m_Heading{1.0f, 0.0f, 0.0f, 0.0f};
    bool m_HeadingKnown = false;
};

} // namespace drenchwick
