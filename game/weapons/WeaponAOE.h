#pragma once

#include "engine/core/Event.h"
#include "game/utils/PoolableComponent.h"

#include <initializer_list>

namespace drenchwick {

class BoolVariable;
class EnemyBase;
class UpgradeDataBase;
class WeaponTarget;

// An area-effect volume: hits every enemy the moment its tracker admits it, then every
// enemy inside on a fixed rate, until its duration runs out (never, for duration 0).
class WeaponAOE : public PoolableComponent {
public:
    engine::Event<> OnEffectApplied; // after each tick that found an enemy

    WeaponAOE() { OnEffectApplied.Reserve(1); } // its feedback listens as it starts: room made with it

    BoolVariable* m_GamePaused = nullptr; // designer-set
    WeaponTarget* m_WeaponTarget = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    virtual float EffectDuration() const = 0; // seconds; 0 means endless
    virtual float EffectRate() const = 0;     // seconds between ticks
    virtual void EndEffect();                 // base: back to the pool
    virtual void ApplyEffect(EnemyBase* enemy) = 0;
    // For one made ahead: room in the upgrades' events, shared by every weapon, for when it wakes.
    void AwaitUpgrades(std::initializer_list<UpgradeDataBase*> upgrades);

private:
    engine::Routine EffectRoutine();
};

} // namespace drenchwick
