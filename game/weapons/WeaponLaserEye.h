#pragma once

#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

#include <vector>

namespace drenchwick {

class LaserEye;
class Player;
class PlayerLife;
class SpawnController;
class TemplateFactory;
class UpgradeDataPermanentPassive;
class UpgradeDataWeaponLaserEye;
class WeaponTarget;

// The laser eyes: a fan of beams from the firefighter's eyes, one per projectile level, all
// from one point and angled apart, swinging back to the player's facing when nothing is in
// range.
class WeaponLaserEye : public engine::Component {
public:
    static constexpr float c_LaserSpacing = 0.0f; // every beam starts at the eyes
    static constexpr float c_LaserAngle = 20.0f;

    // [SECTION] Injected
    TemplateFactory* m_Factory = nullptr;
    Player* m_Player = nullptr;
    SpawnController* m_SpawnController = nullptr;

    // [SECTION] Designer-set
    engine::Template m_LaserTemplate;
    engine::Transform* m_LaserParent = nullptr;
    UpgradeDataWeaponLaserEye* m_WeaponUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_ProjectilesUpgradePermanent = nullptr;

    drenchwick::WeaponTarget* WeaponTarget = nullptr;
    std::vector<LaserEye*> Lasers;

    int Projectiles() const;
    void CreateLasers();
    void MakeLasersAhead();
    void ArrangeLasers();
    void WeaponUpgraded();
    void PlayerDied();

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    PlayerLife* m_PlayerLife = nullptr;
};

} // namespace drenchwick
