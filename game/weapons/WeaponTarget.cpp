#include "game/weapons/WeaponTarget.h"

#include "engine/core/FrameTime.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/core/SpawnController.h"
#include "game/enemies/EnemyBase.h"
#include "game/weapons/WeaponTargetPriority.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace drenchwick {

WeaponTarget::WeaponTarget() {
    // Made with the object (one made ahead waits dormant until play), not as it wakes: its
    // weapon listens as it wakes, and enemies walking in never grow the lists in play.
    OnAddEnemy.Reserve(2);
    m_EnemiesInRange.reserve(SpawnController::c_MaxEnemies);
    m_SortScratch.reserve(SpawnController::c_MaxEnemies);
}

void WeaponTarget::Awake() {
    Collider = GetComponent<engine::SphereCollider>();
}

EnemyBase* WeaponTarget::RandomEnemy() {
    if (m_EnemiesInRange.empty()) {
        return nullptr;
    }
    return m_EnemiesInRange[static_cast<std::size_t>(
        Rng().Range(0, static_cast<int>(m_EnemiesInRange.size())))];
}

bool WeaponTarget::IsEnemyInRange(const EnemyBase* enemy) const {
    return std::find(m_EnemiesInRange.begin(), m_EnemiesInRange.end(), enemy) != m_EnemiesInRange.end();
}

float WeaponTarget::KeyOf(EnemyBase* enemy, const engine::Vec3& own) const {
    auto priority = [enemy] {
        auto* p = enemy->GetComponent<WeaponTargetPriority>();
        return p ? p->Priority() : 1;
    };
    switch (m_TargetPriority) {
    case TargetPriority::DISTANCE:
        return glm::distance(own, enemy->GetTransform().Position());
    case TargetPriority::PRIORITY:
        return static_cast<float>(priority());
    case TargetPriority::DISTANCE_PRIORITY: {
        // Priorities are positive by content; a zero would divide by nothing, so it counts as 1.
        int p = priority();
        return glm::distance(own, enemy->GetTransform().Position()) / static_cast<float>(p != 0 ? p : 1);
    }
    default:
        return 0.0f;
    }
}

void WeaponTarget::SortEnemies() {
    if (m_EnemiesInRange.size() < 2 || m_TargetPriority == TargetPriority::NONE) {
        return;
    }
    m_SortScratch.clear();
    const engine::Vec3 own = GetTransform().Position();
    for (EnemyBase* e : m_EnemiesInRange) {
        m_SortScratch.emplace_back(KeyOf(e, own), e);
    }
    // A stable insertion sort: equal keys keep their order, the list is mostly in order
    // already, and nothing is allocated.
    for (std::size_t i = 1; i < m_SortScratch.size(); ++i) {
        auto item = m_SortScratch[i];
        std::size_t j = i;
        while (j > 0 && m_SortScratch[j - 1].first > item.first) {
            m_SortScratch[j] = m_SortScratch[j - 1];
            --j;
        }
        m_SortScratch[j] = item;
    }
    for (std::size_t i = 0; i < m_SortScratch.size(); ++i) {
        m_EnemiesInRange[i] = m_SortScratch[i].second;
    }
}

void WeaponTarget::AddEnemy(EnemyBase* enemy) {
    if (!enemy || enemy->IsDead() || IsEnemyInRange(enemy)) {
        return;
    }
    m_EnemiesInRange.push_back(enemy);
    SortEnemies();
    enemy->OnDead.Add(this, &WeaponTarget::EnemyDied);
    OnAddEnemy.Raise(enemy);
}

void WeaponTarget::RemoveEnemy(EnemyBase* enemy) {
    if (!enemy) {
        return;
    }
    m_EnemiesInRange.erase(std::remove(m_EnemiesInRange.begin(), m_EnemiesInRange.end(), enemy),
                           m_EnemiesInRange.end());
    SortEnemies();
    enemy->OnDead.Remove(this, &WeaponTarget::EnemyDied);
}

void WeaponTarget::EnemyDied(EnemyBase* enemy) {
    RemoveEnemy(enemy);
}

void WeaponTarget::Update() {
    if (Time().Time() - LastTimeSorted >= c_SortInterval) {
        SortEnemies();
        LastTimeSorted = Time().Time();
    }
}

void WeaponTarget::Forget() {
    // Drop the death subscriptions too, so a tracker switched off and on every frame does
    // not pile them up on the enemies.
    for (EnemyBase* e : m_EnemiesInRange) {
        e->OnDead.Remove(this, &WeaponTarget::EnemyDied);
    }
    m_EnemiesInRange.clear();
}

void WeaponTarget::OnDisable() {
    Forget();
}
void WeaponTarget::OnDestroy() {
    Forget();
}

void WeaponTarget::OnTriggerEnter(engine::Collider& other) {
    AddEnemy(other.GetGameObject().GetComponent<EnemyBase>());
}

void WeaponTarget::OnTriggerExit(engine::Collider& other) {
    RemoveEnemy(other.GetGameObject().GetComponent<EnemyBase>());
}

} // namespace drenchwick
