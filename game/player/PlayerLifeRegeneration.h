#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

class BoolVariable;
class PlayerLife;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// Adds life every second by the run and permanent regeneration upgrades. Every positive
// change of the run upgrade starts one more routine beside those already running, and each
// adds the current bonus, so the levels taken in a run stack up.
class PlayerLifeRegeneration : public engine::Component {
public:
    // [SECTION] Designer-set
    UpgradeDataPassive* m_RegenerationUpgrade = nullptr;                   // run value: life per second
    UpgradeDataPermanentPassive* m_RegenerationUpgradePermanent = nullptr; // permanent value: life per second
    BoolVariable* m_GamePaused = nullptr;                                  // no life while set

    // [SECTION] Properties
    drenchwick::PlayerLife* PlayerLife = nullptr; // on the same object, found before the first frame
    float RegenerationBonus = 0.0f;               // life added per tick by every routine
    engine::WaitForSeconds RegenerationDelay{1.0f};

    void OnUpgraded(); // recomputes the bonus; a positive one starts one more routine

    // [SECTION] Lifecycle
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine RegenerationRoutine();
};

} // namespace drenchwick
