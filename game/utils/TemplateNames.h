#pragma once

namespace drenchwick {

// Resource paths of the game's own templates (enemy templates go by the enemy's name).
struct TemplateNames {
    static constexpr const char* kPlayer = "Player";
    static constexpr const char* kFloatingText = "FloatingText";
    static constexpr const char* kChestSpawnParticle = "ChestSpawnParticle";
};

} // namespace drenchwick
