#pragma once

#include "game/enemies/EnemyKindRecipe.h"

namespace drenchwick {

// The fire trail: a patch of flames that scorches the floor and may spread when it burns out.
struct FireTrailRecipes {
    static EnemyKindRecipe FireTrail();
};

} // namespace drenchwick
