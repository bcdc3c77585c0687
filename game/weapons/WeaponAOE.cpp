#include "game/weapons/WeaponAOE.h"

#include "engine/core/FrameTime.h"
#include "engine/scene/GameObject.h"
#include "game/data/BoolVariable.h"
#include "game/enemies/EnemyBase.h"
#include "game/upgrades/UpgradeDataBase.h"
#include "game/weapons/WeaponTarget.h"

namespace drenchwick {

void WeaponAOE::Awake() {
    m_WeaponTarget = GetComponent<WeaponTarget>();
    if (m_WeaponTarget) {
        m_WeaponTarget->OnAddEnemy.Add(this, &WeaponAOE::ApplyEffect);
    }
}

void WeaponAOE::AwaitUpgrades(std::initializer_list<UpgradeDataBase*> upgrades) {
    for (UpgradeDataBase* u : upgrades) {
        if (u) {
            u->OnUpgraded.Await(this);
        }
    }
}

void WeaponAOE::OnDestroy() {
    if (m_WeaponTarget) {
        m_WeaponTarget->OnAddEnemy.Remove(this, &WeaponAOE::ApplyEffect);
    }
}

void WeaponAOE::OnEnable() {
    StartRoutine(EffectRoutine());
}

void WeaponAOE::EndEffect() {
    ReturnToPool();
}

engine::Routine WeaponAOE::EffectRoutine() {
    co_await engine::EndOfFrame{};
    float counter = 0.0f;
    const float duration = EffectDuration();
    float next = EffectRate();
    for (;;) {
        if (counter >= duration && duration != 0.0f) {
            EndEffect();
            co_return;
        }
        if (!(m_GamePaused && m_GamePaused->Value())) {
            counter += Time().DeltaTime();
        }
        if (counter >= next && m_WeaponTarget) {
            const int n = static_cast<int>(m_WeaponTarget->EnemiesInRange().size());
            // Walk from the end, re-reading the list: a hit can kill and remove its enemy.
            for (int i = n - 1; i >= 0; --i) {
                const auto& list = m_WeaponTarget->EnemiesInRange();
                if (i < static_cast<int>(list.size())) {
                    ApplyEffect(list[static_cast<std::size_t>(i)]);
                }
                // An index past a list shortened by more than one hit is skipped.
            }
            if (n > 0) {
                OnEffectApplied.Raise();
            }
            next += EffectRate(); // read now: an upgrade taken meanwhile changes later ticks
        }
        co_await engine::NextFrame{};
    }
}

} // namespace drenchwick
