/*
 * Fetches collectables from the pool and calls the subclass's Collect when the player enters their
 * trigger.
 */
#include "game/collectable/CollectableBase.h"

#include "engine/di/DiContainer.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/player/Player.h"
#include "game/utils/ObjectPoolingSystem.h"

namespace drenchwick {

CollectableBase* CollectableBase::GetFromPool(const engine::Template& source,
                                              const std::function<engine::GameObject*()>& create) {
    engine::GameObject* object = ObjectPoolingSystem::Get(source, create);
    if (!object) {
        return nullptr;
    }
    object->SetName(source.Name());
    // Null also when the pooled object has no CollectableBase, so callers must check.
    return object->GetComponent<CollectableBase>();
}

void CollectableBase::Inject(engine::DiContainer& container) {
    m_Player = container.Resolve<Player>();
}

bool CollectableBase::IsPlayer(const engine::Collider& other) const {
    // Compares game objects, so any collider on the player's own object counts, but one on a child
    // object does not.
    return m_Player && &other.GetGameObject() == &m_Player->GetGameObject();
}

void CollectableBase::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) {
        Collect();
    }
}

} // namespace drenchwick
