#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

// The chest the last boss leaves; opening it shows the reward pop-up. (Its opening comes
// with the drops and pickups.)
class RewardChest : public engine::Component {
public:
    void LockChest() { m_Locked = true; }
    void UnlockChest() { m_Locked = false; }
    bool Locked() const { return m_Locked; }

private:
    bool m_Locked = false;
};

} // namespace drenchwick
