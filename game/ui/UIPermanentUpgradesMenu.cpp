/*
 * Fills a container with one pooled row per upgrade on sale and passes purchases on to analytics.
 * Start launches a routine that lets a frame go by, then binds each row to its upgrade and listens
 * for the row's purchase event, which ends in HandlePurchased.
 */
#include "game/ui/UIPermanentUpgradesMenu.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/ui/UIPermanentUpgradeItem.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/utils/ObjectPoolingSystem.h"

namespace drenchwick {

using com::qelm::drenchwick::analytics::AnalyticsHelper;

void UIPermanentUpgradesMenu::Start() {
    StartRoutine(BuildList());
}

engine::Routine UIPermanentUpgradesMenu::BuildList() {
    co_await engine::NextFrame{};
    for (UpgradeDataPermanentPassive* upgrade : m_PermanentUpgrades) {
        engine::GameObject* row = ObjectPoolingSystem::Get(m_PermanentUpgradeItemTemplate);
        UIPermanentUpgradeItem* item = row ? row->GetComponent<UIPermanentUpgradeItem>() : nullptr;
        if (!item) {
            engine::Log::Error("[UIPermanentUpgradesMenu] The row template \"" +
                               m_PermanentUpgradeItemTemplate.Name() + "\" has no UIPermanentUpgradeItem");
            // Ends the whole build, not just this row; rows already placed stay and keep working.
            co_return;
        }
        engine::Transform& t = row->GetTransform();
        t.SetParent(m_UpgradeItemContainer, false);
        // Set after the parent, because both values are relative to it and a pooled row may carry
        // others from earlier use.
        t.SetLocalScale(engine::Vec3(1.0f));
        t.SetLocalPosition(engine::Vec3(0.0f));
        item->Setup(upgrade);
        item->OnPurchased.Add(this, &UIPermanentUpgradesMenu::HandlePurchased);
        m_Items.push_back(item);
    }
}

void UIPermanentUpgradesMenu::HandlePurchased(UpgradeDataPermanentPassive* upgrade) {
    int total = 0;
    for (UpgradeDataPermanentPassive* p : m_PermanentUpgrades) {
        total += p->Level();
    }
    // An upgrade now at level 3 is sent as 2; levels 3, 0 and 2 on sale give a total of 5.
    AnalyticsHelper::PermanentUpgradePurchased(upgrade->m_Title, upgrade->Level() - 1, total);
}

} // namespace drenchwick
