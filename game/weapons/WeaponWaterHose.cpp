#include "game/weapons/WeaponWaterHose.h"

#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "game/core/SpawnController.h"
#include "game/player/Player.h"
#include "game/player/PlayerLife.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponWaterHose.h"
#include "game/utils/TemplateFactory.h"
#include "game/weapons/WaterJet.h"
#include "game/weapons/WeaponTarget.h"

namespace drenchwick {

void WeaponWaterHose::Inject(engine::DiContainer& container) {
    m_Factory = container.Resolve<TemplateFactory>();
    m_Player = container.Resolve<Player>();
    m_SpawnController = container.Resolve<SpawnController>();
}

int WeaponWaterHose::Projectiles() const {
    int level = m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_Projectiles : 1;
    float bonus =
        m_ProjectilesUpgradePermanent ? m_ProjectilesUpgradePermanent->CurrentBonus().m_Value : 0.0f;
    return level + static_cast<int>(bonus); // truncated: 1.9 adds one jet
}

void WeaponWaterHose::Start() {
    WeaponTarget = GetComponent<drenchwick::WeaponTarget>();
    CreateWaterJets();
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
    for (int i = 0; i < missing; ++i) {
        engine::GameObject* jet = m_Factory->Create(m_WaterJetTemplate);
        if (!jet) {
            continue;
        }
        jet->GetTransform().SetParent(m_WaterJetParent ? m_WaterJetParent : &GetTransform(), true);
        jet->GetTransform().SetLocalPosition(engine::Vec3(0.0f));
        if (auto* component = jet->GetComponent<WaterJet>()) {
            WaterJets.push_back(component);
        }
    }
    ArrangeWaterJets();
}

void WeaponWaterHose::ArrangeWaterJets() {
    const int n = static_cast<int>(WaterJets.size());
    if (n < 2) {
        return; // a single jet keeps its place at the parent's origin
    }
    float c = (n - 1) * 0.5f;
    for (int i = 0; i < n; ++i) {
        engine::Transform& t = WaterJets[static_cast<std::size_t>(i)]->GetTransform();
        t.SetLocalPosition(engine::Vec3(i * c_WaterJetSpacing - c * c_WaterJetSpacing, 0.0f, 0.0f));
        t.SetLocalEulerAngles(engine::Vec3(0.0f, i * c_WaterJetAngle - c * c_WaterJetAngle, 0.0f));
    }
}

void WeaponWaterHose::WeaponUpgraded() {
    CreateWaterJets();
}

void WeaponWaterHose::Update() {
    if (WeaponTarget && WeaponTarget->HasAnyEnemyInRange()) {
        return; // aiming is the auto-aim's work
    }
    if (m_Player) {
        engine::Quat facing = engine::LookRotation(m_Player->GetTransform().Forward(), engine::Vec3(0, 1, 0));
        GetTransform().SetRotation(engine::Nlerp(GetTransform().Rotation(), facing, 0.15f));
    }
}

void WeaponWaterHose::PlayerDied() {
    GetGameObject().SetActive(false);
}

} // namespace drenchwick
