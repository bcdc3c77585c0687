/*
 * Runs one building from burning to rescued, driven by the life of its fires. Start launches
 * StartUp, which listens to each fire's OnDead, gives the house meshes a burn material of their
 * own and, a frame later, shows the civilians and calls Ignite. Each fire death then reaches
 * HandleFireExtinguished, and once no fire has life left Extinguished starts the reward, fades the
 * burn and raises OnRescued. m_GivenReward keeps the offer to one per ignition.
 */
#include "game/enemies/EnemyBuilding.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/analytics/AnalyticsHelper.h"
#include "game/civilians/CivilianBase.h"
#include "game/data/IntSaveVariable.h"
#include "game/enemies/EnemyBuildingFire.h"
#include "game/upgrades/UpgradeController.h"
#include "game/upgrades/UpgradeDataBase.h"
#include "game/utils/ObjectPoolingSystem.h"

namespace drenchwick {

using com::qelm::drenchwick::analytics::AnalyticsHelper;

void EnemyBuilding::Inject(engine::DiContainer& container) {
    m_UpgradeController = container.Resolve<UpgradeController>();
}

void EnemyBuilding::Start() {
    m_Offer.reserve(m_UpgradesAvailable.size()); // the reward's offer, drawn from these
    for (EnemyBuildingFire* fire : m_BuildingFires) {
        ObjectPoolingSystem::MakeRoomToPark(fire->GetGameObject().Name()); // put back as it goes out
    }
    StartRoutine(StartUp());
}

void EnemyBuilding::OnDestroy() {
    for (EnemyBuildingFire* fire : m_BuildingFires) {
        fire->OnDead.Remove(this, &EnemyBuilding::HandleFireExtinguished);
    }
}

engine::Routine EnemyBuilding::StartUp() {
    // The clone belongs to this building, so fading its _damageOpacity does not touch the
    // designer's material or other houses that use it.
    m_GeneratedHouseBurnMaterial =
        m_HouseBurnMaterial ? m_HouseBurnMaterial->Clone() : std::make_shared<engine::Material>("burn");
    for (EnemyBuildingFire* fire : m_BuildingFires) {
        fire->OnDead.Add(this, &EnemyBuilding::HandleFireExtinguished);
    }
    for (engine::MeshRenderer* r : m_HouseMeshesToBurn) {
        r->SetSharedMaterial(m_GeneratedHouseBurnMaterial);
    }
    m_GeneratedHouseBurnMaterial->SetFloat("_damageOpacity", 0.0f);
    co_await engine::NextFrame{};
    for (CivilianBase* c : m_Civilians) {
        c->GetGameObject().SetActive(true);
    }
    Ignite();
}

void EnemyBuilding::Ignite() {
    m_GivenReward = false;
    for (EnemyBuildingFire* fire : m_BuildingFires) {
        fire->Dispose();
    }
    StartRoutine(AnimateFireMaterial(1.0f, 1.0f));
}

engine::Routine EnemyBuilding::AnimateFireMaterial(float targetValue, float duration) {
    // The routine holds its own reference, so the material outlives the frames it waits through.
    std::shared_ptr<engine::Material> material = m_GeneratedHouseBurnMaterial;
    float start = material->GetFloat("_damageOpacity");
    float counter = 0.0f;
    while (counter < duration) {
        counter += Time().DeltaTime();
        // Clamping keeps a long last frame from overshooting: fading 1 to 0 over 1 second, a
        // counter of 0.25 gives 0.75 and one of 1.03 still gives 0.
        material->SetFloat("_damageOpacity",
                           start + (targetValue - start) * engine::Clamp01(counter / duration));
        co_await engine::NextFrame{};
    }
    material->SetFloat("_damageOpacity", targetValue);
}

void EnemyBuilding::HandleFireExtinguished(EnemyBase*) {
    // OnDead arrives per fire, so with three fires burning the first two calls return here and the
    // third gets through.
    for (EnemyBuildingFire* fire : m_BuildingFires) {
        if (fire->Life() > 0.0f) {
            return;
        }
    }
    Extinguished();
}

void EnemyBuilding::Extinguished() {
    engine::Log::Info("Building extinguised");
    if (!m_GivenReward) {
        StartRoutine(WaitAndGiveReward());
        m_GivenReward = true;
    }
    for (CivilianBase* c : m_Civilians) {
        c->Happy();
    }
    StartRoutine(AnimateFireMaterial(0.0f, 1.0f));
    OnRescued.Raise(this);
}

engine::Routine EnemyBuilding::WaitAndGiveReward() {
    co_await engine::WaitForSeconds(2.0f);
    std::vector<UpgradeDataBase*>& offer = m_Offer;
    // Upgrades at their top level are left out below, so the offer can hold fewer than the two
    // asked for, or none.
    offer.clear();
    for (UpgradeDataBase* u : m_UpgradesAvailable) {
        if (!u->IsAtMaxLevel()) {
            offer.push_back(u);
        }
    }
    if (m_UpgradeController) {
        // Only the stage pointer is captured, not this, so the callback does not need the building
        // when a choice is made. Without a stage variable the number reported is 1.
        IntSaveVariable* stage = m_CurrentStageNumber;
        m_UpgradeController->ShowUpgrades(offer, 2, [stage](UpgradeDataBase* chosen) {
            AnalyticsHelper::Rescued((stage ? stage->Value() : 0) + 1, chosen->m_Title, chosen->Level() - 1);
        });
    }
    co_await engine::WaitForSeconds(2.0f); // scene time runs on while the panel pauses the game
    for (CivilianBase* c : m_Civilians) {
        c->GetGameObject().SetActive(false);
    }
}

} // namespace drenchwick
