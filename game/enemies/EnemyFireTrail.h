#pragma once

#include "game/enemies/EnemyBase.h"

namespace drenchwick {

// A patch of flames that scorches the floor and burns out when left alone.
class EnemyFireTrail : public EnemyBase {};

} // namespace drenchwick
