#include "game/weapons/WeaponWaterHose.h"

#include "engine/app/Application.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "game/core/SpawnController.h"
#include "game/player/Player.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/weapons/WaterJet.h"
#include "game/weapons/WaterJetSplash.h"
#include "game/weapons/WeaponFan.h"
#include "game/weapons/WeaponTarget.h"

#include <algorithm>
#include <cmath>

namespace drenchwick {

void WeaponWaterHose::Inject(engine::DiContainer& container) {
    m_Factory = container.Resolve<TemplateFactory>();
    m_Player = container.Resolve<Player>();
    m_SpawnController = container.Resolve<SpawnController>();
}

int WeaponWaterHose::Projectiles() const {
    return WeaponFan::Projectiles(m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_Projectiles : 1,
                                  m_ProjectilesUpgradePermanent);
}

void WeaponWaterHose::Start() {
    WeaponTarget = GetComponent<drenchwick::WeaponTarget>();
    CreateWaterJets();
    MakeJetsAhead();
    if (m_WeaponUpgrade) {
        m_WeaponUpgrade->OnUpgraded.Add(this, &WeaponWaterHose::WeaponUpgraded);
    }
    m_PlayerLife = GetGameObject().GetComponentInParent<PlayerLife>();
    if (m_PlayerLife) {
        m_PlayerLife->OnDied.Add(this, &WeaponWaterHose::PlayerDied);
    }
    if (m_SpawnController) {
        m_SpawnController->OnChestSpawnBegin.Add(this, &WeaponWaterHose::PlayerDied);
    }
}

void WeaponWaterHose::OnDestroy() {
    if (m_WeaponUpgrade) {
        m_WeaponUpgrade->OnUpgraded.Remove(this, &WeaponWaterHose::WeaponUpgraded);
    }
    if (m_PlayerLife) {
        m_PlayerLife->OnDied.Remove(this, &WeaponWaterHose::PlayerDied);
    }
    if (m_SpawnController) {
        m_SpawnController->OnChestSpawnBegin.Remove(this, &WeaponWaterHose::PlayerDied);
    }
}

void WeaponWaterHose::CreateWaterJets() {
    int missing = Projectiles() - static_cast<int>(WaterJets.size());
    if (missing <= 0 || !m_Factory) {
        return; // jets are never removed
    }
    WeaponFan::Create(m_Factory, m_WaterJetTemplate, m_WaterJetParent ? *m_WaterJetParent : GetTransform(),
                      missing, WaterJets);
    ArrangeWaterJets();
}

void WeaponWaterHose::MakeJetsAhead() {
    // The jets of the top level, and their damage volumes, wait dormant until cards add them.
    const engine::Template& jet = m_WaterJetTemplate;
    const int jets =
        WeaponFan::MakeAhead(m_Factory, jet, m_WaterJetParent ? *m_WaterJetParent : GetTransform(),
                             m_WeaponUpgrade, m_ProjectilesUpgradePermanent, WaterJets);
    if (jets == 0) {
        return;
    }
    std::vector<engine::GameObject*> waiting;
    ObjectPoolingSystem::GetReserved(jet.Name(), waiting);
    for (engine::GameObject* o : waiting) {
        if (auto* made = o->GetComponent<WaterJet>()) {
            made->MadeAhead();
        }
    }
    const WaterJet& first = *WaterJets.front();
    ObjectPoolingSystem::ReserveUpTo(first.m_DamageVolume, jets);
    // Each jet's volume lies beside it, under the same parent: room there for both of each.
    engine::Transform& parent = m_WaterJetParent ? *m_WaterJetParent : GetTransform();
    parent.ReserveChildren(parent.Children().size() + 2 * static_cast<std::size_t>(jets));
    // A jet drops a splash every interval and each stays its lifetime: the top level's jets
    // keep this many at once (whichever of the looks each one picks).
    if (first.m_IntervalToSpawnSplash > 0.0f) {
        const int perJet =
            static_cast<int>(std::ceil(WaterJetSplash::c_Lifetime / first.m_IntervalToSpawnSplash)) + 1;
        for (const engine::Template& splash : first.m_SplashFX) {
            ObjectPoolingSystem::ReserveUpTo(splash, jets * perJet);
        }
        App().Delayed().Reserve(static_cast<std::size_t>(jets * perJet)); // each one's own end
    }
}

void WeaponWaterHose::ArrangeWaterJets() {
    WeaponFan::Arrange(WaterJets, c_WaterJetSpacing, c_WaterJetAngle); // a single jet keeps its place
}

void WeaponWaterHose::WeaponUpgraded() {
    CreateWaterJets();
}

void WeaponWaterHose::Update() {
    if (WeaponTarget && WeaponTarget->HasAnyEnemyInRange()) {
        return; // aiming is the auto-aim's work
    }
    WeaponFan::TurnToFacing(GetTransform(), m_Player);
}

void WeaponWaterHose::PlayerDied() {
    GetGameObject().SetActive(false);
}

} // namespace drenchwick
