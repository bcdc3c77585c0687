#include "game/player/PlayerLife.h"

#include "engine/core/Log.h"

namespace drenchwick {

void PlayerLife::Die() {
    engine::Log::Info("Player Died");
    m_IsDead = true;
    OnDied.Raise();
}

} // namespace drenchwick
