#include "game/enemies/FireTrailDropper.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "game/core/SpawnController.h"
#include "game/data/BoolVariable.h"

#include <glm/geometric.hpp>

namespace drenchwick {

void FireTrailDropper::Inject(engine::DiContainer& container) {
    m_SpawnController = container.TryResolve<SpawnController>();
}

void FireTrailDropper::MakeAhead(int enemiesAtOnce) {
    if (m_SpawnController && m_FireTrail) {
        m_SpawnController->MakeEnemiesAhead(m_FireTrail, 2 * enemiesAtOnce);
    }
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
