#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
} // namespace engine

namespace drenchwick {

class LabItem;

// One merge of the laboratory: the items it needs on the plates and what it makes.
class LabRecipe {
public:
    std::string m_ResultName;            // shown in capitals
    std::vector<LabItem*> m_Ingredients; // an ingredient listed twice is met by one item
    engine::GameObject* m_Result = nullptr;
    engine::ParticleSystem* m_ResultFX = nullptr;

    const std::string& ResultName() const { return m_ResultName; }
    const std::vector<LabItem*>& Ingredients() const { return m_Ingredients; }
    engine::GameObject* Result() const { return m_Result; }
    engine::ParticleSystem* ResultFX() const { return m_ResultFX; }

    // Every ingredient is among the items; other items do not matter. A recipe without
    // ingredients is never ready, so a blank entry cannot fuse whatever lies on the plates.
    bool RecipeIsReady(const std::vector<LabItem*>& currentIngredients) const;
};

} // namespace drenchwick
