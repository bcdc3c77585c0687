#include "game/utils/RandomRotation.h"

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

namespace drenchwick {

// A look, so it draws from the cosmetic stream and never changes a run.
void RandomRotation::OnEnable() {
    engine::Random& rng = App().CosmeticRng();
    GetTransform().SetLocalEulerAngles(engine::Vec3(rng.Range(m_MinRotation.x, m_MaxRotation.x),
                                                    rng.Range(m_MinRotation.y, m_MaxRotation.y),
                                                    rng.Range(m_MinRotation.z, m_MaxRotation.z)));
}

} // namespace drenchwick
