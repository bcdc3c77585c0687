#pragma once

#include "engine/physics/LayerMask.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
}

namespace drenchwick {

class Player;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;
class UpgradeDataWeaponLaserEye;
class WeaponAutoAim;

// One beam of the laser eyes: two strips from the eyes, close together there and apart at
// the far end, which lies at a third of the range (or at the aimed enemy when nearer),
// dropped onto the ground.
class LaserEye : public engine::Component {
public:
    static constexpr float c_RangeConversion = 1.0f;
    static constexpr float c_RangeConversionBalance = 0.3333f;

    // [SECTION] Designer-set
    engine::LayerMask m_Ground;
    engine::Transform* m_StartPoint = nullptr;
    engine::Transform* m_EndPoint = nullptr;
    engine::LineRenderer* m_LeftLaser = nullptr;
    engine::LineRenderer* m_RightLaser = nullptr;
    float m_InitialSpace = 0.2f; // between the strips at the eyes
    float m_FinalSpace = 1.0f;   // between the strips at the far end
    UpgradeDataWeaponLaserEye* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_RangeUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_RangeUpgradePermanent = nullptr;

    // [SECTION] Injected and found
    drenchwick::Player* Player = nullptr;
    drenchwick::WeaponAutoAim* WeaponAutoAim = nullptr;

    float Range() const;
    void ChangeRange();

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace drenchwick
