/*
 * Drops a life pickup near the object when a random roll succeeds, using the pool with the factory
 * as its maker.
 */
#include "game/collectable/LifeDropper.h"

#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "game/collectable/CollectableBase.h"
#include "game/utils/TemplateFactory.h"

namespace drenchwick {

void LifeDropper::Inject(engine::DiContainer& container) {
    m_Factory = container.Resolve<TemplateFactory>();
}

void LifeDropper::TryToDropLife() {
    // The roll comes first, so a random number is drawn even when no template is set.
    if (!(Rng().Value() < m_ChanceToDrop) || !m_LifeDrop) {
        return;
    }
    TemplateFactory* factory = m_Factory;
    engine::Template drop = m_LifeDrop;
    CollectableBase* pickup = CollectableBase::GetFromPool(
        drop, [factory, drop] { return factory ? factory->Create(drop) : nullptr; });
    if (pickup) {
        float x = Rng().Range(-2.0f, 2.0f);
        float z = Rng().Range(-2.0f, 2.0f);
        // Raised one unit, which brings the pickup's lowered trigger back to this object's height.
        pickup->GetTransform().SetPosition(GetTransform().Position() + engine::Vec3(x, 1.0f, z));
    }
}

} // namespace drenchwick
