#pragma once

#include "engine/resources/Template.h"
#include "game/data/EnemyName.h"

namespace engine {
class ResourceStore;
}

namespace drenchwick {

// One enemy kind of a wave and how many of it.
struct EnemyInfo {
    EnemyName m_Enemy = EnemyName::Firespire;
    int m_Quantity = 0;

    // The enemy template, loaded from the store under the kind's member name (each call loads again).
    engine::Template Template(const engine::ResourceStore& resources) const;
    int Quantity() const { return m_Quantity; }
};

} // namespace drenchwick
