#pragma once

#include "engine/resources/Template.h"
#include "engine/scene/Component.h"
#include "game/data/Currency.h"

namespace drenchwick {

class TemplateFactory;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// On every enemy: drops its coins where it was put out.
class CurrencyDropper : public engine::Component {
public:
    UpgradeDataPassive* m_CurrencyUpgrade = nullptr;                   // designer-set
    UpgradeDataPermanentPassive* m_CurrencyUpgradePermanent = nullptr; // designer-set
    engine::Template m_Coin;                                           // designer-set
    TemplateFactory* m_Factory = nullptr;                              // injected

    void Inject(engine::DiContainer& container) override;
    // Coins always, whatever the currency: each coin carries the whole value.
    void DropCurrency(Currency currency, float amount);
};

} // namespace drenchwick
