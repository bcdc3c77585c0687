/*
 * Gives a currency its name, with COIN also standing in for values outside the enum.
 */
#include "game/data/Currency.h"

namespace drenchwick {

const char* CurrencyName(Currency currency) {
    switch (currency) {
    case Currency::COIN:
        return "COIN";
    }
    return "COIN";
}

} // namespace drenchwick
