/*
 * Takes new copies of the component's own template from the object pool and gives its own object
 * back.
 */
#include "game/utils/PoolableComponent.h"

#include "engine/scene/GameObject.h"
#include "game/utils/ObjectPoolingSystem.h"

namespace drenchwick {

engine::GameObject* PoolableComponent::GetFromPool() const {
    engine::Template source(GetGameObject().Template());
    engine::GameObject* object = ObjectPoolingSystem::Get(source);
    // Get can yield null, which goes on to the caller.
    if (object) {
        object->SetName(source.Name());
    }
    return object;
}

void PoolableComponent::ReturnToPool() {
    if (GetGameObject().ActiveInHierarchy()) {
        ObjectPoolingSystem::Put(&GetGameObject());
    }
}

} // namespace drenchwick
