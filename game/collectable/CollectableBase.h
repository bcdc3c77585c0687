#pragma once

#include "engine/resources/Template.h"
#include "game/utils/PoolableComponent.h"

#include <functional>

namespace drenchwick {

class Player;

// Base of what the player collects by walking into it.
class CollectableBase : public PoolableComponent {
public:
    Player* m_Player = nullptr; // injected

    // Takes an instance of `source` from the pool (made with `create` when none is parked),
    // active and named after the template.
    static CollectableBase* GetFromPool(const engine::Template& source,
                                        const std::function<engine::GameObject*()>& create);

    void Inject(engine::DiContainer& container) override;
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    virtual void Collect() = 0;
    bool IsPlayer(const engine::Collider& other) const;
};

} // namespace drenchwick
