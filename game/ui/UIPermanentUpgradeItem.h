#pragma once

#include "engine/core/Event.h"
#include "game/utils/PoolableComponent.h"

#include <glm/vec4.hpp>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace drenchwick {

class UpgradeDataPermanentPassive;

// One row of the shop: what the next level of an upgrade gives and what it costs.
class UIPermanentUpgradeItem : public PoolableComponent {
public:
    engine::Event<UpgradeDataPermanentPassive*> OnPurchased;

    // [SECTION] Designer-set
    engine::Image* m_UpgradeIcon = nullptr;
    engine::Text* m_UpgradeDescription = nullptr;
    engine::Text* m_UpgradeValueLabel = nullptr; // the next level's total value, or the top level's
    engine::Text* m_CostValueLabel = nullptr;    // the next level's price, or "MAX LEVEL"
    engine::Image* m_BuyBackground = nullptr;    // optional: tells at a glance whether the price is in reach
    glm::vec4 m_AffordableColor{0.2f, 0.7f, 0.35f, 1.0f};
    glm::vec4 m_UnaffordableColor{0.3f, 0.32f, 0.36f, 1.0f};
    glm::vec4 m_MaxLevelColor{0.55f, 0.45f, 0.15f, 1.0f};

    UpgradeDataPermanentPassive* m_Upgrade = nullptr;

    void Setup(UpgradeDataPermanentPassive* upgrade);
    void BuyUpgrade();      // the row's buy button
    bool CanAfford() const; // not at the top level, and the balance covers the next price

    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshValues();
    void RefreshAffordable();
};

} // namespace drenchwick
