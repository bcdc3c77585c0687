/*
 * Offers upgrades as cards, applies the one tapped and hides itself. Show takes a free card for
 * each upgrade, and a tap reaches CardSelected, whose hiding of the panel triggers OnDisable to
 * free the cards. UpgradeUIs owns the lookup of cards by rarity, while ActiveUpgrades lists those
 * in the current offer.
 */
#include "game/ui/UpgradeUI.h"

#include "engine/app/Application.h"
#include "game/ui/UpgradeItemUI.h"

#include <algorithm>

namespace drenchwick {

bool UpgradeUI::IsShowing() const {
    return GetGameObject().ActiveInHierarchy();
}

UpgradeItemUI* UpgradeUI::FreeCard(UpgradeDataBase::RarityLevel rarity) {
    auto& cards = UpgradeUIs[rarity];
    auto isFree = [this](UpgradeItemUI* c) {
        // Free means not listed in the current offer; whether the card's object is active plays no
        // part.
        return std::find(ActiveUpgrades.begin(), ActiveUpgrades.end(), c) == ActiveUpgrades.end();
    };
    for (UpgradeItemUI* c : cards) {
        if (isFree(c)) {
            return c;
        }
    }
    return MakeCard(rarity);
}

UpgradeItemUI* UpgradeUI::MakeCard(UpgradeDataBase::RarityLevel rarity) {
    auto& cards = UpgradeUIs[rarity];
    const engine::Template& source =
        rarity == UpgradeDataBase::RarityLevel::RARE ? m_UpgradeTemplateRare : m_UpgradeTemplateCommon;
    engine::GameObject* made = App().Instantiate(source, m_UpgradeParent ? m_UpgradeParent : &GetTransform());
    UpgradeItemUI* card = made ? made->GetComponent<UpgradeItemUI>() : nullptr;
    if (!card) {
        return nullptr;
    }
    // Stays hidden until Show has given it data.
    made->SetActive(false);
    card->OnSelected.Add(this, &UpgradeUI::CardSelected);
    cards.push_back(card);
    return card;
}

void UpgradeUI::MakeCardsAhead(int perRarity) {
    // A negative count becomes 0, as the cast would otherwise turn it into a huge size.
    ActiveUpgrades.reserve(static_cast<std::size_t>(std::max(perRarity, 0)));
    for (UpgradeDataBase::RarityLevel rarity :
         {UpgradeDataBase::RarityLevel::COMMON, UpgradeDataBase::RarityLevel::RARE}) {
        // Existing cards count: with one made and three wanted, two are added. A failed MakeCard
        // ends the loop, which would otherwise never finish.
        while (static_cast<int>(UpgradeUIs[rarity].size()) < perRarity && MakeCard(rarity)) {
        }
    }
}

void UpgradeUI::Show(const std::vector<UpgradeDataBase*>& upgrades) {
    for (UpgradeDataBase* u : upgrades) {
        UpgradeItemUI* card = FreeCard(u->Rarity());
        if (!card) {
            continue;
        }
        card->SetData(u);
        // Listed before the next pass, so two upgrades of the same rarity cannot get the same
        // card.
        ActiveUpgrades.push_back(card);
        card->GetGameObject().SetActive(true);
    }
    GetGameObject().SetActive(true);
}

void UpgradeUI::CardSelected(UpgradeDataBase* upgrade) {
    upgrade->Upgrade(); // the weapon or stat takes effect at once
    // Raised after the upgrade is applied, so listeners see its new state.
    OnUpgradedSelected.Raise(upgrade);
    GetGameObject().SetActive(false);
}

void UpgradeUI::OnDisable() {
    for (UpgradeItemUI* c : ActiveUpgrades) {
        c->GetGameObject().SetActive(false);
    }
    ActiveUpgrades.clear();
}

void UpgradeUI::OnDestroy() {
    for (auto& [rarity, cards] : UpgradeUIs) {
        for (UpgradeItemUI* c : cards) {
            // Removed so that no card can call back into a destroyed panel.
            c->OnSelected.Remove(this, &UpgradeUI::CardSelected);
        }
    }
}

} // namespace drenchwick
