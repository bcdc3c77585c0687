#pragma once

#include "game/ui/MarkerNearestEnemy.h"

namespace drenchwick {

// Points at the enemy nearest to the player while every enemy in play is out of view.
class MarkerEnemy : public MarkerNearestEnemy {
public:
    MarkerEnemy() : MarkerNearestEnemy(false) {}
};

} // namespace drenchwick
