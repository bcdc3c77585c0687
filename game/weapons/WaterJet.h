#pragma once

#include "engine/core/Object.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/LayerMask.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace engine {
class Rigidbody;
}

class ParabolaMaker;

namespace drenchwick {

class Player;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;
class UpgradeDataWeaponWaterHose;
class WeaponAutoAim;
class WeaponTarget;

// One stream of the hose: an arc from the nozzle to an end point that follows the range
// (or the aimed enemy when nearer), dropping splashes and wet floor onto the ground. Its
// water hurts what lies along the stream, through a damage volume that follows the stream.
class WaterJet : public engine::Component {
public:
    static constexpr float c_RangeConversion = 0.028f;
    static constexpr float c_RangeConversionBalance = 0.01f;
    inline static const engine::Vec3 SplashSpawnOffset{0.0f, -0.15f, 0.0f};
    inline static const float SplashSpawnOffsetByVelocity = 0.2f;

    // [SECTION] Designer-set
    engine::Transform* m_SpawnPosition = nullptr;
    engine::LayerMask m_Ground;
    engine::Transform* m_EndPoint = nullptr;
    UpgradeDataWeaponWaterHose* m_WeaponUpgrade = nullptr;
    UpgradeDataPassive* m_RangeUpgrade = nullptr;
    UpgradeDataPermanentPassive* m_RangeUpgradePermanent = nullptr;
    ParabolaMaker* m_ParabolaMaker = nullptr;
    std::vector<engine::Template> m_SplashFX;
    float m_IntervalToSpawnSplash = 0.1f;
    engine::Template m_WetFloor;
    float m_IntervalToSpawnWetFloor = 0.2f;
    engine::Template m_DamageVolume; // the water's area effect, laid along the stream

    // [SECTION] State
    float LastTimeSpawnedSplash = 0.0f;
    float LastTimeSpawnedWetFloor = 0.0f;
    drenchwick::WeaponTarget* WeaponTarget = nullptr;
    WeaponAutoAim* m_WeaponAutoAim = nullptr;
    Player* m_Player = nullptr; // injected
    engine::Rigidbody* PlayerRigidbody = nullptr;
    engine::Handle<engine::GameObject> DamageVolume; // made from m_DamageVolume beside the jet

    float Range() const;
    void ChangeRange();
    void SpawnSplash();
    void SpawnWetFloor();

    void MadeAhead(); // made ahead, dormant: the shared events it joins as it starts keep room for it
    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool DropRay(engine::Vec3& hit) const;
    bool SomethingToReset() const; // whether passing the jet through a deactivation changes anything
    bool OwnPartsOnly() const;     // whether the jet holds only the parts of its stream
    void CreateDamageVolume();

    // What the range is worked out from: the upgrades, their levels and the bought levels' store.
    struct RangeInputs {
        const UpgradeDataWeaponWaterHose* weapon = nullptr;
        const UpgradeDataPassive* run = nullptr;
        const UpgradeDataPermanentPassive* permanent = nullptr;
        std::uint32_t baseBits = 0; // the hose's own range, as bits: -0 is not 0 here
        int runLevel = 0;
        std::uint64_t stored = 0;
        bool operator==(const RangeInputs&) const = default;
    };
    mutable RangeInputs m_RangeFrom;
    mutable float m_Range = 0.0f;
    mutable bool m_RangeKnown = false;
    mutable std::uint64_t m_CheckedAt = 0; // the hierarchy's revision when last looked under the jet
    mutable bool m_PassMatters = true;
};

} // namespace drenchwick
