/*
 * Pairs each fire kind's `add`, which creates its component on the root, with a `complete` step
 * where the kind needs its model.
 */
#include "game/enemies/FireRecipes.h"

#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyBuildingFire.h"
#include "game/enemies/EnemyFire.h"
#include "game/enemies/EnemyFlamering.h"

namespace drenchwick {

EnemyKindRecipe FireRecipes::Fire() {
    EnemyKindRecipe r;
    r.add = [](engine::GameObject& root) -> EnemyBase* { return root.AddComponent<EnemyFire>(); };
    // The cast is unchecked: it holds because `add` of this same recipe made the component, so the
    // two lambdas must name one type.
    r.complete = [](EnemyBase& enemy, const EnemyRecipeContext& c) {
        static_cast<EnemyFire&>(enemy).m_Model = &c.model;
    };
    return r;
}

EnemyKindRecipe FireRecipes::Flamering() {
    EnemyKindRecipe r;
    r.add = [](engine::GameObject& root) -> EnemyBase* { return root.AddComponent<EnemyFlamering>(); };
    r.complete = [](EnemyBase& enemy, const EnemyRecipeContext& c) {
        static_cast<EnemyFlamering&>(enemy).m_Model = &c.model;
    };
    return r;
}

// `complete` stays unset, since this kind takes nothing from the context.
EnemyKindRecipe FireRecipes::BuildingFire() {
    EnemyKindRecipe r;
    r.add = [](engine::GameObject& root) -> EnemyBase* { return root.AddComponent<EnemyBuildingFire>(); };
    return r;
}

} // namespace drenchwick
