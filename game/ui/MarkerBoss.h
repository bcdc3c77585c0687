#pragma once

#include "game/ui/MarkerNearestEnemy.h"

namespace drenchwick {

// Points at the boss nearest to the player while every boss in play is out of view.
class MarkerBoss : public MarkerNearestEnemy {
public:
    MarkerBoss() : MarkerNearestEnemy(true) {}
};

} // namespace drenchwick
