#pragma once

#include "game/enemies/EnemyKindRecipe.h"

#include <string>

namespace drenchwick {

// The bomb carriers, and each one's blast: a template of its own under BlastName.
struct BombRecipes {
    static EnemyKindRecipe BombElemental();

    static std::string BlastName(const std::string& enemy) { return enemy + "Blast"; }
};

} // namespace drenchwick
