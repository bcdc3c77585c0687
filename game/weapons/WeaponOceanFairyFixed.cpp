/*
 * Owns a growing list of fairies and picks enemies for them to chase. Each upgrade runs
 * HandleUpgrade, which tops the list up from the pool and sets every listed fairy within the count
 * on an even ring again. GetAvailableTarget keeps no record of its own about who chases what: it
 * asks each fairy for its current target, so that answer must be up to date for two fairies to
 * stay off one enemy. The trigger's radius follows the run's range bonus.
 */
#include "game/weapons/WeaponOceanFairyFixed.h"

#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/core/SpawnController.h"
#include "game/enemies/EnemyBase.h"
#include "game/upgrades/UpgradeDataPassive.h"
#include "game/upgrades/UpgradeDataPermanentPassive.h"
#include "game/upgrades/UpgradeDataWeaponOceanFairyFixed.h"
#include "game/utils/ObjectPoolingSystem.h"
#include "game/weapons/BonusFactor.h"
#include "game/weapons/OceanFairyFixed.h"
#include "game/weapons/WeaponTarget.h"
#include "game/weapons/WeaponTargetPriority.h"

#include <algorithm>
#include <climits>

namespace drenchwick {

void WeaponOceanFairyFixed::Inject(engine::DiContainer& container) {
    m_SpawnController = container.Resolve<SpawnController>();
}

float WeaponOceanFairyFixed::Range() const {
    return BaseRange() * BonusFactor(m_RangeBonus, m_RangeBonusPermanent);
}

int WeaponOceanFairyFixed::FairyCount() const {
    int level = m_WeaponUpgrade ? m_WeaponUpgrade->CurrentBonus().m_Fairies : 0;
    float bonus = m_ProjectileBonusPermanent ? m_ProjectileBonusPermanent->CurrentBonus().m_Value : 0.0f;
    return level + static_cast<int>(bonus); // truncated toward zero
}

void WeaponOceanFairyFixed::Start() {
    Collider = GetComponent<engine::SphereCollider>();
    WeaponTarget = GetComponent<drenchwick::WeaponTarget>();
    if (m_SpawnController) {
        m_SpawnController->OnChestSpawnBegin.Add(this, &WeaponOceanFairyFixed::DisableFairies);
    }
    UpdateRange();
    if (m_RangeBonus) {
        m_RangeBonus->OnUpgraded.Add(this, &WeaponOceanFairyFixed::UpdateRange);
    }
    // No fairy exists until the first level is taken.
    if (m_WeaponUpgrade) {
        m_WeaponUpgrade->OnUpgraded.Add(this, &WeaponOceanFairyFixed::HandleUpgrade);
    }
}

void WeaponOceanFairyFixed::OnDestroy() {
    if (m_SpawnController) {
        m_SpawnController->OnChestSpawnBegin.Remove(this, &WeaponOceanFairyFixed::DisableFairies);
    }
    if (m_RangeBonus) {
        m_RangeBonus->OnUpgraded.Remove(this, &WeaponOceanFairyFixed::UpdateRange);
    }
    if (m_WeaponUpgrade) {
        m_WeaponUpgrade->OnUpgraded.Remove(this, &WeaponOceanFairyFixed::HandleUpgrade);
    }
}

void WeaponOceanFairyFixed::UpdateRange() {
    if (Collider) {
        Collider->SetRadius(Range());
    }
}

void WeaponOceanFairyFixed::HandleUpgrade() {
    const int n = FairyCount();
    // Also keeps the division below from a zero count.
    if (n <= 0) {
        return;
    }
    // Degrees between neighbours: 3 fairies stand 120 apart, 4 stand 90 apart.
    const float step = 360.0f / static_cast<float>(n);
    const engine::Vec3 centre = GetTransform().Position();
    for (int i = 0; i < n; ++i) {
        OceanFairyFixed* fairy = nullptr;
        // Fairies already made are reused by index and set up again, since a new count shifts the
        // places of the others. A lower count would not remove any.
        if (i < static_cast<int>(m_Fairies.size())) {
            fairy = m_Fairies[static_cast<std::size_t>(i)];
        } else if (engine::GameObject* made = ObjectPoolingSystem::Get(m_FairyTemplate)) {
            fairy = made->GetComponent<OceanFairyFixed>();
            if (!fairy) {
                continue;
            }
            m_Fairies.push_back(fairy);
        } else {
            continue;
        }
        // Evenly on a ring around the weapon, fairy 0 straight ahead (world +z).
        engine::Transform& t = fairy->GetTransform();
        t.SetPosition(centre);
        // The rotation is borrowed to find the ring point: turned by step × i, the fairy's forward
        // vector points from the centre to its place. With 4 fairies, fairy 1 lands a quarter turn
        // from fairy 0. The identity rotation set afterwards wipes the turn out again.
        t.SetRotation(engine::Euler(engine::Vec3(0.0f, step * static_cast<float>(i), 0.0f)));
        t.SetPosition(centre + t.Forward() * c_RingRadius);
        t.SetRotation(engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        fairy->Setup(this, t.Position() - centre);
    }
}

void WeaponOceanFairyFixed::DisableFairies() {
    // Only the fairies are switched off here; the weapon's own object stays active.
    for (OceanFairyFixed* fairy : m_Fairies) {
        fairy->GetGameObject().SetActive(false);
    }
}

EnemyBase* WeaponOceanFairyFixed::GetAvailableTarget() {
    if (!WeaponTarget || !WeaponTarget->HasAnyEnemyInRange()) {
        return nullptr;
    }
    m_Candidates.clear();
    // The lowest int, so the first candidate sets the mark even with a negative priority.
    int best = INT_MIN;
    for (EnemyBase* e : WeaponTarget->EnemiesInRange()) {
        // A dying enemy still on the list would only be refused by the fairy.
        if (e->IsDead()) {
            continue;
        }
        // Checks every fairy, including one that may be asking, so a fairy still reporting an
        // enemy as its target is not given that enemy again.
        bool taken = std::any_of(m_Fairies.begin(), m_Fairies.end(),
                                 [e](const OceanFairyFixed* f) { return f->Target() == e; });
        if (taken) {
            continue;
        }
        m_Candidates.push_back(e);
        auto* p = e->GetComponent<WeaponTargetPriority>();
        // Taken over free enemies only: a chased enemy of priority 5 does not keep a free one of
        // priority 1 from being picked. An enemy without the component counts as 1.
        best = std::max(best, p ? p->Priority() : 1);
    }
    if (m_Candidates.empty()) {
        return nullptr;
    }
    // Keep only the highest priority, in the tracker's order, then draw one of them.
    auto low = [best](EnemyBase* e) {
        // The fallback of 1 must match the one used for the maximum. Otherwise a group of enemies
        // without the component could all be dropped, leaving nothing to draw from.
        auto* p = e->GetComponent<WeaponTargetPriority>();
        return (p ? p->Priority() : 1) != best;
    };
    m_Candidates.erase(std::remove_if(m_Candidates.begin(), m_Candidates.end(), low), m_Candidates.end());
    // The list cannot be empty here, as the enemy that set the maximum survives the filter.
    // Priorities 1, 3 and 3 leave the two threes to draw from.
    return m_Candidates[static_cast<std::size_t>(Rng().Range(0, static_cast<int>(m_Candidates.size())))];
}

} // namespace drenchwick
