#pragma once

#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

#include <vector>

namespace drenchwick {

class Player;
class SpawnController;
class TemplateFactory;
class UpgradeDataPermanentPassive;
class UpgradeDataWeaponWaterHose;
class WaterJet;
class WeaponTarget;

// The firefighter's starting weapon: a fan of water jets, one per projectile level, spread
// sideways and angled apart, swinging back to the player's facing when nothing is in range.
class WeaponWaterHose : public engine::Component {
public:
    static constexpr float c_WaterJetSpacing = 0.15f;
    static constexpr float c_WaterJetAngle = 20.0f;

    // [SECTION] Injected
    TemplateFactory* m_Factory = nullptr;
    Player* m_Player = nullptr;
    SpawnController* m_SpawnController = nullptr;

    // [SECTION] Designer-set
    engine::Template m_WaterJetTemplate;
    engine::Transform* m_WaterJetParent = nullptr;
    UpgradeDataWeaponWaterHose* m_WeaponUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_ProjectilesUpgradePermanent = nullptr;

    drenchwick::WeaponTarget* WeaponTarget = nullptr;
    std::vector<WaterJet*> WaterJets;

    int Projectiles() const;
    void CreateWaterJets();
    void ArrangeWaterJets();
    void MakeJetsAhead();
    void WeaponUpgraded();
    void PlayerDied();

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    class PlayerLife* m_PlayerLife = nullptr;
};

} // namespace drenchwick
