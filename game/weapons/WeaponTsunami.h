#pragma once

#include "game/weapons/WeaponBase.h"

namespace drenchwick {

class CameraFeedbacks;
class Player;
class StrydleMovement;
class Tsunami;
class UpgradeDataWeaponTsunami;

// The tsunami: on every interval, and at once when a level is taken, the firefighter casts,
// is held still for a moment, the camera shakes and a wave sweeps out from the player.
// It needs no range and no tracker, so it fires only with `m_AlwaysFire` set.
class WeaponTsunami : public WeaponBase {
public:
    static constexpr float c_CastDelay = 0.5f; // seconds from the cast to the hold
    static constexpr float c_HoldTime = 0.1f;  // seconds held before the wave and after it

    // [SECTION] Designer-set
    Tsunami* m_Tsunami = nullptr;
    UpgradeDataWeaponTsunami* m_Upgrade = nullptr;
    StrydleMovement* m_Movement = nullptr;
    bool m_LockMovement = true; // hold the player still while the wave is launched

    // [SECTION] Injected
    Player* m_Player = nullptr;
    CameraFeedbacks* m_Feedbacks = nullptr;

    // [SECTION] State
    engine::RoutineHandle ShootRoutine;

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

protected:
    float BaseDamage() const override { return 0.0f; } // the wave carries its own damage
    float BaseAttackInterval() const override;
    float BaseRange() const override { return 0.0f; }
    void Shoot() override;

private:
    void StartShootDelayed();
    engine::Routine ShootDelayed();
};

} // namespace drenchwick
