#include "game/collectable/CurrencyDropper.h"

namespace drenchwick {

void CurrencyDropper::DropCurrency(Currency, float) {}

} // namespace drenchwick
