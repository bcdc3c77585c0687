#pragma once

#include "engine/math/MathUtil.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"
#include "game/utils/SpawnsAhead.h"

namespace drenchwick {

class BoolVariable;
class SpawnController;

// Lays fire trails behind a walking enemy: one patch each time it has gone `m_Spacing` units
// from the last, entering play through the wave scheduler like any enemy (so the cap holds).
class FireTrailDropper : public engine::Component, public SpawnsAhead {
public:
    // [SECTION] Designer-set
    engine::Template m_FireTrail; // an EnemyFireTrail template
    float m_Spacing = 2.0f;       // distance walked between two patches
    BoolVariable* m_GamePaused = nullptr;

    // [SECTION] Injected
    SpawnController* m_SpawnController = nullptr;

    // [SECTION] Lifecycle
    void Inject(engine::DiContainer& container) override;
    void OnEnable() override;
    void Update() override;
    void MakeAhead(int enemiesAtOnce) override; // the patches each walker keeps burning

private:
    engine::Vec3 m_LastDrop{0.0f};
    bool m_Placed = false; // the spawner places an enemy after activating it: the first frame marks the start
};

} // namespace drenchwick
