#pragma once

#include "game/enemies/EnemyKindRecipe.h"

namespace drenchwick {

// The fires that shrink with their life (their model is theirs to scale), and the fires on buildings.
struct FireRecipes {
    static EnemyKindRecipe Fire();
    static EnemyKindRecipe Flamering();
    static EnemyKindRecipe BuildingFire();
};

} // namespace drenchwick
