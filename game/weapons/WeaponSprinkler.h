#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

class SpawnController;
class UpgradeDataWeaponSprinkler;

// The sprinkler that travels with the player. Its spray volume does the damage and follows
// the range upgrades; this only switches it off when the stage's reward chest begins to appear.
class WeaponSprinkler : public engine::Component {
public:
    SpawnController* m_SpawnController = nullptr;             // injected
    UpgradeDataWeaponSprinkler* m_WeaponUpgrade = nullptr; // read by the spray volume

    void DisableSprinkler();

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace drenchwick
