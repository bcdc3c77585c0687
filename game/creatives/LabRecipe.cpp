/*
 * Checks a recipe by looking up each ingredient's pointer among the given items, stopping at the
 * first one missing.
 */
#include "game/creatives/LabRecipe.h"

#include <algorithm>

namespace drenchwick {

bool LabRecipe::RecipeIsReady(const std::vector<LabItem*>& currentIngredients) const {
    if (m_Ingredients.empty()) {
        return false;
    }
    for (LabItem* ingredient : m_Ingredients) {
        // The null test comes first, so an unset ingredient blocks the recipe even if the given
        // list holds a null too.
        if (!ingredient || std::find(currentIngredients.begin(), currentIngredients.end(), ingredient) ==
                               currentIngredients.end()) {
            return false;
        }
    }
    return true;
}

} // namespace drenchwick
