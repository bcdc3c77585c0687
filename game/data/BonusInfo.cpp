/*
 * Adds the amount to the variable's current value, so repeated calls pile up: 1.0 with an amount
 * of 0.25 becomes 1.25, then 1.5.
 */
#include "game/data/BonusInfo.h"

#include "game/data/FloatVariable.h"

namespace drenchwick {

void BonusInfo::Apply() const {
    if (m_Bonus) {
        m_Bonus->SetValue(m_Bonus->Value() + m_Amount);
    }
}

} // namespace drenchwick
