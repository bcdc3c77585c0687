#pragma once

#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class SphereCollider;
}

namespace drenchwick {

class BoolVariable;
class EnemyBase;
class OceanFairyFixed;
class SpawnController;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;
class UpgradeDataWeaponOceanFairyFixed;
class WeaponTarget;

// The companion fairies: a ring of fairies around the player, one more per level, that
// take turns chasing the enemies its trigger sees, never two on the same enemy.
class WeaponOceanFairyFixed : public engine::Component {
public:
    static constexpr float c_RingRadius = 1.0f;

    // [SECTION] Injected
    SpawnController* m_SpawnController = nullptr;

    // [SECTION] Designer-set
    BoolVariable* m_GamePaused = nullptr;
    engine::Template m_FairyTemplate;
    float m_Range = 6.0f;
    UpgradeDataWeaponOceanFairyFixed* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_RangeBonus = nullptr;
    UpgradeDataPermanentPassive* m_RangeBonusPermanent = nullptr;
    UpgradeDataPermanentPassive* m_ProjectileBonusPermanent = nullptr; // adds fairies

    // [SECTION] State
    engine::SphereCollider* Collider = nullptr;
    drenchwick::WeaponTarget* WeaponTarget = nullptr;
    std::vector<OceanFairyFixed*> m_Fairies; // in creation order

    float BaseRange() const { return m_Range; }
    float Range() const;
    int FairyCount() const; // what the current level and the bought projectiles allow

    // An enemy in range that no fairy is chasing, of the highest priority among those,
    // drawn at random among equals; none when every enemy in range is taken.
    EnemyBase* GetAvailableTarget();

    void HandleUpgrade();
    void UpdateRange();
    void DisableFairies();

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<EnemyBase*> m_Candidates; // reused, so a request allocates nothing once warm
};

} // namespace drenchwick
