#pragma once

#include "game/enemies/EnemyKindRecipe.h"
#include "game/enemies/EnemyTuning.h"

namespace drenchwick {

// The recipe of every enemy kind, keyed by kind; each family of kinds writes its own.
class EnemyKindRecipes {
public:
    static const EnemyKindRecipe& Of(EnemyKind kind);
};

} // namespace drenchwick
