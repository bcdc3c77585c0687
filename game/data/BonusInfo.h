#pragma once

namespace drenchwick {

class FloatVariable;

// A global bonus a wave adds when it is launched: one of the enemy life, movement or
// damage multipliers, raised by an amount.
struct BonusInfo {
    FloatVariable* m_Bonus = nullptr;
    float m_Amount = 0.0f;

    void Apply() const;
};

} // namespace drenchwick
