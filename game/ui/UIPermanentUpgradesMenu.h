#pragma once

#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Transform;
}

namespace drenchwick {

class UIPermanentUpgradeItem;
class UpgradeDataPermanentPassive;

// The permanent upgrade shop: a row per upgrade on sale, built one frame after the start.
class UIPermanentUpgradesMenu : public engine::Component {
public:
    // [SECTION] Designer-set
    engine::Template m_PermanentUpgradeItemTemplate; // carries a UIPermanentUpgradeItem
    engine::Transform* m_UpgradeItemContainer = nullptr;
    std::vector<UpgradeDataPermanentPassive*> m_PermanentUpgrades; // in display order

    const std::vector<UIPermanentUpgradeItem*>& Items() const { return m_Items; }

    void Start() override;

private:
    engine::Routine BuildList();
    void HandlePurchased(UpgradeDataPermanentPassive* upgrade);

    std::vector<UIPermanentUpgradeItem*> m_Items; // children of the container: they go with the scene
};

} // namespace drenchwick
