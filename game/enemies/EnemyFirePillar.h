#pragma once

#include "game/enemies/EnemyBase.h"

namespace drenchwick {

// A pillar of fire that shoots in random directions.
class EnemyFirePillar : public EnemyBase {};

} // namespace drenchwick
