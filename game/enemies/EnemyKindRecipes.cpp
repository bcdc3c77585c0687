/*
 * Maps each enemy kind to the recipe its family provides, in one table built on the first call and
 * kept for the whole run, so the returned references stay valid.
 */
#include "game/enemies/EnemyKindRecipes.h"

#include "game/enemies/BombRecipes.h"
#include "game/enemies/FireRecipes.h"
#include "game/enemies/FireTrailRecipes.h"
#include "game/enemies/ShooterRecipes.h"

#include <map>

namespace drenchwick {

const EnemyKindRecipe& EnemyKindRecipes::Of(EnemyKind kind) {
    static const std::map<EnemyKind, EnemyKindRecipe> table = {
        {EnemyKind::Fire, FireRecipes::Fire()},
        {EnemyKind::Flamering, FireRecipes::Flamering()},
        {EnemyKind::BuildingFire, FireRecipes::BuildingFire()},
        {EnemyKind::FireTrail, FireTrailRecipes::FireTrail()},
        {EnemyKind::Ember, ShooterRecipes::Ember()},
        {EnemyKind::Sparky, ShooterRecipes::Sparky()},
        {EnemyKind::FirePillar, ShooterRecipes::FirePillar()},
        {EnemyKind::BombElemental, BombRecipes::BombElemental()},
    };
    auto it = table.find(kind);
    // A kind without an entry is made as a plain Fire, so that entry must stay in the table.
    return it != table.end() ? it->second : table.at(EnemyKind::Fire);
}

} // namespace drenchwick
