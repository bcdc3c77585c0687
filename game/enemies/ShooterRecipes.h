#pragma once

#include "game/enemies/EnemyKindRecipe.h"

#include <string>

namespace drenchwick {

// The enemies that shoot, and each one's shot: a template of its own under ShotName.
struct ShooterRecipes {
    static EnemyKindRecipe Ember();
    static EnemyKindRecipe Sparky();
    static EnemyKindRecipe FirePillar();

    static std::string ShotName(const std::string& enemy) { return enemy + "Shot"; }
};

} // namespace drenchwick
