#pragma once

#include "game/enemies/EnemyBase.h"

namespace drenchwick {

// The common fire enemies, bosses included: their look follows their life.
class EnemyFire : public EnemyBase {};

} // namespace drenchwick
