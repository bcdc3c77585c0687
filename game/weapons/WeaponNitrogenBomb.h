#pragma once

#include "engine/resources/Template.h"
#include "game/weapons/WeaponBase.h"

namespace drenchwick {

class UpgradeDataPermanentPassive;
class UpgradeDataWeaponNitrogenBomb;

// Lobs a volley of freezing bombs to random spots around the player whenever its cooldown
// has passed and an enemy is in range, and at once each time a level of it is taken. Each
// bomb leaves a nitrogen pool where it lands.
class WeaponNitrogenBomb : public WeaponBase {
public:
    // [SECTION] Designer-set
    UpgradeDataWeaponNitrogenBomb* m_WeaponUpgrade = nullptr;
    engine::Template m_AoE;          // the pool each bomb drops
    float m_MaxThrowingRange = 3.0f; // upper limit of the throwing radius
    UpgradeDataPermanentPassive* m_ProjectilesUpgradePermanent = nullptr;
    engine::Template m_ShootTemplate; // the bomb

    int Projectiles() const;
    void Shoot() override; // one volley

    void Start() override;
    void OnDestroy() override;

protected:
    float BaseDamage() const override { return 0.0f; } // the damage is the pool's
    float BaseAttackInterval() const override;
    float BaseRange() const override;
};

} // namespace drenchwick
