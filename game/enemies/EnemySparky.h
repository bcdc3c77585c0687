#pragma once

#include "game/enemies/EnemyBase.h"

namespace drenchwick {

// A spark that shoots in random directions.
class EnemySparky : public EnemyBase {};

} // namespace drenchwick
