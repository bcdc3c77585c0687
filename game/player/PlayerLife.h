#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace drenchwick {

// The firefighter's life pool. (The run spine needs its death event; the life pool itself
// comes with the player's life.)
class PlayerLife : public engine::Component {
public:
    engine::Event<> OnDied;
    engine::Event<> OnTakeDamage;

    bool IsDead() const { return m_IsDead; }
    void Die();

private:
    bool m_IsDead = false;
};

} // namespace drenchwick
