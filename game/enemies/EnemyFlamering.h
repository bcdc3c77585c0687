#pragma once

#include "game/enemies/EnemyBase.h"

namespace drenchwick {

// A ring of flames.
class EnemyFlamering : public EnemyBase {};

} // namespace drenchwick
