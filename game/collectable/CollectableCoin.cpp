/*
 * Adds the coin's amount to the wallet's COIN balance when its flight ends.
 */
#include "game/collectable/CollectableCoin.h"

#include "game/data/Wallet.h"

namespace drenchwick {

void CollectableCoin::PayOut() {
    Wallet::AddCurrency(Currency::COIN, Amount);
}

} // namespace drenchwick
