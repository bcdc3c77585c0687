#include "game/enemies/FireTrailDropper.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"
#include "game/data/FloatVariable.h"
#include "game/enemies/EnemyFireTrail.h"
#include "game/enemies/EnemyMovementBase.h"
#include "game/utils/ObjectPoolingSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace drenchwick {

void FireTrailDropper::Inject(engine::DiContainer& container) {
    m_SpawnController = container.TryResolve<SpawnController>();
}

void FireTrailDropper::MakeAhead(int enemiesAtOnce) {
    if (!m_SpawnController || !m_FireTrail) {
        return;
    }
    // Two per walker at least; this also makes the patch whose tuning sizes the rest below.
    m_SpawnController->MakeEnemiesAhead(m_FireTrail, 2 * enemiesAtOnce);
    // A walker lays a patch each m_Spacing it walks, and a patch left alone burns its delay and
    // then its life away: at the speed the stage starts with, this many of each walker's burn
    // at once (they enter play as enemies, so never more than the cap).
    const engine::GameObject* patch = ObjectPoolingSystem::FirstReserved(m_FireTrail.Name());
    const EnemyFireTrail* trail = patch ? patch->GetComponent<EnemyFireTrail>() : nullptr;
    const EnemyMovementBase* walk = GetComponent<EnemyMovementBase>();
    if (!trail || !walk || m_Spacing <= 0.0f || trail->m_DecayFactor <= 0.0f) {
        return;
    }
    const float bonus = walk->m_MovementSpawnBonus ? walk->m_MovementSpawnBonus->Value() : 1.0f;
    const float burns = trail->m_DelayToDecay + trail->m_MaxLife / trail->m_DecayFactor;
    const float laid = walk->m_BaseMovementSpeed * bonus * burns / m_Spacing;
    const int perWalker = static_cast<int>(std::ceil(std::max(laid, 0.0f))) + 1;
    m_SpawnController->MakeEnemiesAhead(
        m_FireTrail, std::min(SpawnController::c_MaxEnemies, enemiesAtOnce * std::max(perWalker, 2)));
}

void FireTrailDropper::OnEnable() {
    m_Placed = false;
}

void FireTrailDropper::Update() {
    engine::Vec3 here = GetTransform().Position();
    here.y = 0.0f;
    if (!m_Placed) {
        m_LastDrop = here;
        m_Placed = true;
        return;
    }
    if ((m_GamePaused && m_GamePaused->Value()) || !m_SpawnController || !m_FireTrail) {
        return;
    }
    if (glm::distance(here, m_LastDrop) >= m_Spacing) {
        m_LastDrop = here;
        m_SpawnController->SpawnEnemy(m_FireTrail, here, false);
    }
}

} // namespace drenchwick
