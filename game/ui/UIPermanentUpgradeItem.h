#pragma once

#include "engine/core/Event.h"
#include "game/utils/PoolableComponent.h"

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

    UpgradeDataPermanentPassive* m_Upgrade = nullptr;

    void Setup(UpgradeDataPermanentPassive* upgrade);
    void BuyUpgrade(); // the row's buy button

private:
    void RefreshValues();
};

} // namespace drenchwick
