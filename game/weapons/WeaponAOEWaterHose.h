#pragma once

#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/weapons/WeaponAOEProjectile.h"

namespace drenchwick {

// The hose's water: hits the enemies in the hose's reach on the hose's interval.
class WeaponAOEWaterHose : public WeaponAOEProjectile<UpgradeDataWeaponWaterHose> {};

} // namespace drenchwick
