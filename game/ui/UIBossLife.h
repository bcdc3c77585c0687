#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace drenchwick {

class EnemyBase;
class SpawnController;

// The combined life of the bosses on the field, as a two-layer bar: the front layer jumps,
// the back layer follows after a short delay. Hidden until the first boss comes.
class UIBossLife : public engine::Component {
public:
    engine::WaitForSeconds BackFillDelay{0.2f}; // the pause before the back layer moves

    // [SECTION] Injected
    SpawnController* m_SpawnController = nullptr;

    // [SECTION] Designer-set
    engine::Image* m_Backfill = nullptr; // back layer: follows after the delay
    engine::Image* m_Fill = nullptr;     // front layer: jumps to the new value
    engine::AnimationCurve Curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1); // the back layer's catch-up

    engine::RoutineHandle FillRoutine; // the running animation

    float TotalBossLife() const { return m_TotalBossLife; } // every boss seen this run, at full life
    void SetTotalBossLife(float value) { m_TotalBossLife = value; }
    float CurrentBossLife() const; // the bosses in play, as they stand

    void EnemySpawned(EnemyBase* enemy);
    void BossTookDamage(EnemyBase* boss);
    void UpdateLife();

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

private:
    static constexpr float c_FillDuration = 0.2f;

    engine::Routine AnimateFill(float to);
    void CountBoss(EnemyBase& boss);

    float m_TotalBossLife = 0.0f;
};

} // namespace drenchwick
