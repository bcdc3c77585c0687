#pragma once

#include "engine/resources/Template.h"
#include "engine/scene/GameObject.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/utils/TemplateFactory.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace drenchwick {

class Player;
class UpgradeDataPermanentPassive;

// What the weapons that fire a fan of shots (the hose's jets, the laser beams) share: how
// many shots they have, how the shots are made and spread, and the swing back to the
// player's facing.
namespace WeaponFan {

// The level's shots plus the permanent bonus truncated toward zero: 1.9 adds one.
int Projectiles(int levelProjectiles, const UpgradeDataPermanentPassive* permanentBonus);

// Blends `weapon` toward the rotation looking along the player's forward vector, a fixed
// share of the way each frame (not scaled by frame time).
void TurnToFacing(engine::Transform& weapon, const Player* player, float share = 0.15f);

// Places shot i of n at sideways i × spacing − c × spacing and yaw i × angle − c × angle,
// with c = (n − 1) / 2; fewer than two shots keep their place.
void Arrange(const std::vector<engine::Transform*>& shots, float spacing, float angle);
void Place(engine::Transform& shot, int i, int n, float spacing, float angle); // one of n, n ≥ 2

// Creates `count` shots through the factory (or takes ones made ahead of them) under `parent`,
// each at the parent's origin keeping its world rotation, and appends their `T` component to
// `shots`.
template <class T>
void Create(TemplateFactory* factory, const engine::Template& source, engine::Transform& parent, int count,
            std::vector<T*>& shots) {
    for (int i = 0; i < count && factory; ++i) {
        engine::GameObject* shot =
            ObjectPoolingSystem::Make(source, [factory, &source] { return factory->Create(source); });
        if (!shot) {
            continue;
        }
        shot->GetTransform().SetParent(&parent, true);
        shot->GetTransform().SetLocalPosition(engine::Vec3(0.0f));
        if (T* component = shot->GetComponent<T>()) {
            shots.push_back(component);
        }
    }
}

// Makes the shots of the top level of `upgrade` that `shots` lacks ahead, dormant in the pool,
// with room for them in `shots` and under `parent`. Returns the top level's shot count, or 0
// when nothing was to be made.
template <class T, class Upgrade>
int MakeAhead(TemplateFactory* factory, const engine::Template& source, engine::Transform& parent,
              const Upgrade* upgrade, const UpgradeDataPermanentPassive* permanentBonus,
              std::vector<T*>& shots) {
    int most = 1;
    if (upgrade) {
        for (const auto& level : upgrade->m_Levels) {
            most = std::max(most, level.m_Projectiles);
        }
    }
    const int count = Projectiles(most, permanentBonus);
    if (!factory || shots.empty() || count <= static_cast<int>(shots.size())) {
        return 0;
    }
    shots.reserve(static_cast<std::size_t>(count));
    parent.ReserveChildren(parent.Children().size() + static_cast<std::size_t>(count) - shots.size());
    ObjectPoolingSystem::ReserveUpTo(source, count, [factory, &source] { return factory->Create(source); });
    return count;
}

template <class T> void Arrange(const std::vector<T*>& shots, float spacing, float angle) {
    const int n = static_cast<int>(shots.size());
    if (n < 2) {
        return;
    }
    for (int i = 0; i < n; ++i) {
        Place(shots[static_cast<std::size_t>(i)]->GetTransform(), i, n, spacing, angle);
    }
}

} // namespace WeaponFan

} // namespace drenchwick
