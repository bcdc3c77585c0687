#pragma once

#include "game/enemies/EnemyBase.h"

namespace drenchwick {

// An ember that shoots at the player.
class EnemyEmber : public EnemyBase {};

} // namespace drenchwick
