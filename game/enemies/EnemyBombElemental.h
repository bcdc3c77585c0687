#pragma once

#include "game/enemies/EnemyBase.h"

namespace drenchwick {

// Carries a bomb that it lights when the player comes near.
class EnemyBombElemental : public EnemyBase {};

} // namespace drenchwick
