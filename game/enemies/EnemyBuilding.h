#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

namespace drenchwick {

class CivilianBase;
class EnemyBase;
class EnemyBuildingFire;
class IntSaveVariable;
class UpgradeController;
class UpgradeDataBase;

// A burning building with civilians inside. When its last fire is out the civilians cheer,
// the rescue is announced, and two seconds later two of its own upgrades are offered.
class EnemyBuilding : public engine::Component {
public:
    engine::Event<EnemyBuilding*> OnRescued;

    // [SECTION] Designer-set
    IntSaveVariable* m_CurrentStageNumber = nullptr;
    std::vector<EnemyBuildingFire*> m_BuildingFires;
    std::vector<CivilianBase*> m_Civilians;
    std::vector<engine::MeshRenderer*> m_HouseMeshesToBurn;
    std::shared_ptr<engine::Material> m_HouseBurnMaterial;
    std::vector<UpgradeDataBase*> m_UpgradesAvailable;
    float m_TimeToShowMarker = 10.0f;

    // [SECTION] Injected
    UpgradeController* m_UpgradeController = nullptr;

    float TimeToShowMarker() const { return m_TimeToShowMarker; }
    int CivilianAmount() const { return static_cast<int>(m_Civilians.size()); }
    bool GivenReward() const { return m_GivenReward; }
    const std::shared_ptr<engine::Material>& BurnMaterial() const { return m_GeneratedHouseBurnMaterial; }

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartUp();
    void Ignite();
    engine::Routine AnimateFireMaterial(float targetValue, float duration);
    void HandleFireExtinguished(EnemyBase* fire);
    void Extinguished();
    engine::Routine WaitAndGiveReward();

    std::shared_ptr<engine::Material> m_GeneratedHouseBurnMaterial;
    bool m_GivenReward = false;
    std::vector<UpgradeDataBase*> m_Offer; // what the rescue offers; its room is kept
};

} // namespace drenchwick
