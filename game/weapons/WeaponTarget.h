#pragma once

#include "engine/core/Event.h"
#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
class SphereCollider;
}

namespace drenchwick {

class EnemyBase;

// Keeps the live enemies inside its object's trigger, ordered by distance, priority or
// both, re-sorted every 0.2 seconds and on every change.
class WeaponTarget : public engine::Component {
public:
    enum class TargetPriority : std::int32_t { NONE = 0, DISTANCE = 1, PRIORITY = 2, DISTANCE_PRIORITY = 3 };

    static constexpr float c_SortInterval = 0.2f;

    TargetPriority m_TargetPriority = TargetPriority::DISTANCE; // designer-set
    engine::Event<EnemyBase*> OnAddEnemy;

    WeaponTarget(); // room for its weapon's listener and the whole field, made with it
    float LastTimeSorted = 0.0f;
    engine::SphereCollider* Collider = nullptr;

    // The list may be re-ordered by any call that changes it: re-read it after such calls.
    const std::vector<EnemyBase*>& EnemiesInRange() const { return m_EnemiesInRange; }
    bool HasAnyEnemyInRange() const { return !m_EnemiesInRange.empty(); }
    EnemyBase* ClosestEnemy() const { return m_EnemiesInRange.empty() ? nullptr : m_EnemiesInRange.front(); }
    EnemyBase* RandomEnemy();
    bool IsEnemyInRange(const EnemyBase* enemy) const;

    void SortEnemies();
    void AddEnemy(EnemyBase* enemy);
    void RemoveEnemy(EnemyBase* enemy);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void EnemyDied(EnemyBase* enemy);
    float KeyOf(EnemyBase* enemy, const engine::Vec3& own) const; // own: the tracker's position
    void Forget();

    std::vector<EnemyBase*> m_EnemiesInRange;
    std::vector<std::pair<float, EnemyBase*>> m_SortScratch; // reused: sorting never allocates once warm
};

} // namespace drenchwick
