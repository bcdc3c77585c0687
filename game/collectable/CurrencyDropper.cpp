/*
 * Turns an enemy's currency into coins scattered around it. The amount is scaled by the two
 * upgrades' bonus, and the result sets both how many coins appear and what each one pays.
 */
#include "game/collectable/CurrencyDropper.h"

#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "game/collectable/CollectableCoin.h"
#include "game/utils/TemplateFactory.h"
#include "game/weapons/BonusFactor.h"

#include <algorithm>

namespace drenchwick {

void CurrencyDropper::Inject(engine::DiContainer& container) {
    m_Factory = container.Resolve<TemplateFactory>();
}

void CurrencyDropper::DropCurrency(Currency, float amount) {
    float value = BonusFactor(m_CurrencyUpgrade, m_CurrencyUpgradePermanent) * amount;
    if (value <= 0.0f || !m_Coin) {
        return;
    }
    // Rounded down, but at least one: 0.4 gives one coin of 0.4, while 2.5 gives two coins of 2.5,
    // worth 5 together.
    int count = std::max(static_cast<int>(value), 1);
    TemplateFactory* factory = m_Factory;
    engine::Template coin = m_Coin;
    for (int i = 0; i < count; ++i) {
        auto* made = CollectableBase::GetFromPool(
            coin, [factory, coin] { return factory ? factory->Create(coin) : nullptr; });
        auto* c = dynamic_cast<CollectableCoin*>(made);
        // Also true when no coin could be made; the rest are still tried.
        if (!c) {
            continue;
        }
        c->SetAmount(value);
        float x = Rng().Range(-2.0f, 2.0f);
        float z = Rng().Range(-2.0f, 2.0f);
        c->GetTransform().SetPosition(GetTransform().Position() + engine::Vec3(x, 1.0f, z));
    }
}

} // namespace drenchwick
