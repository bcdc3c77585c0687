#pragma once

#include "game/enemies/EnemyBase.h"

namespace engine {
class Rigidbody;
}

namespace drenchwick {

class Player;

// A civilian for clips that starts running away from the player when 1 is pressed; hits,
// life and death are an enemy's.
class EnemyCivilian_Creative : public EnemyBase {
public:
    Player* m_Player = nullptr;
    float m_Speed = 5.0f;
    engine::Rigidbody* m_Rigidbody = nullptr;
    bool m_IsRunning = false;

    EnemyCivilian_Creative();

    // [SECTION] Lifecycle
    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
};

} // namespace drenchwick
