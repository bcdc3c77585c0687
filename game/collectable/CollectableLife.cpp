/*
 * Restores life through the player's PlayerLife component on arrival; with no player, or no such
 * component, the pickup gives nothing.
 */
#include "game/collectable/CollectableLife.h"

#include "engine/scene/GameObject.h"
#include "game/player/Player.h"
#include "game/player/PlayerLife.h"

namespace drenchwick {

void CollectableLife::PayOut() {
    if (PlayerLife* life = m_Player ? m_Player->GetComponent<PlayerLife>() : nullptr) {
        life->RestoreLifePercentage(m_RecoverAmountNormalized);
    }
}

} // namespace drenchwick
