#pragma once

#include "engine/core/Event.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"
#include "game/upgrades/UpgradeDataBase.h"

#include <map>
#include <vector>

namespace drenchwick {

class UpgradeItemUI;

// The choice panel: shows the cards of one offer over the paused game and reports the one
// the player taps. Cards once made stay with the panel and serve later offers.
class UpgradeUI : public engine::Component {
public:
    engine::Event<UpgradeDataBase*> OnUpgradedSelected;

    engine::Template m_UpgradeTemplateCommon;     // designer-set
    engine::Template m_UpgradeTemplateRare;       // designer-set
    engine::Transform* m_UpgradeParent = nullptr; // its layout arranges the active cards

    std::map<UpgradeDataBase::RarityLevel, std::vector<UpgradeItemUI*>> UpgradeUIs;
    std::vector<UpgradeItemUI*> ActiveUpgrades;

    static constexpr int kMostCardsShown = 3; // an offer at a level-up has two or three

    bool IsShowing() const;
    void Show(const std::vector<UpgradeDataBase*>& upgrades);
    // Makes the cards of `perRarity` offers of a rarity ahead, with the scene, so no
    // level-up of the run builds any.
    void MakeCardsAhead(int perRarity);

    void OnDisable() override;
    void OnDestroy() override;

private:
    UpgradeItemUI* FreeCard(UpgradeDataBase::RarityLevel rarity);
    UpgradeItemUI* MakeCard(UpgradeDataBase::RarityLevel rarity);
    void CardSelected(UpgradeDataBase* upgrade);
};

} // namespace drenchwick
