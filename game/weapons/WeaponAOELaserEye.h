#pragma once

#include "game/upgrades/UpgradeDataWeaponLaserEye.h"
#include "game/weapons/WeaponAOEProjectile.h"

namespace drenchwick {

// The damage along a laser beam.
class WeaponAOELaserEye : public WeaponAOEProjectile<UpgradeDataWeaponLaserEye> {};

} // namespace drenchwick
