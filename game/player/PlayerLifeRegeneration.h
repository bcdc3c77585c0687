#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

class BoolVariable;
class PlayerLife;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// Adds life every second by the run and permanent regeneration upgrades. One routine ticks at
// a time: a second routine per level would add the bonus twice a second and give more life
// than the card's "HP/s" promises.
class PlayerLifeRegeneration : public engine::Component {
public:
    // [SECTION] Designer-set
    UpgradeDataPassive* m_RegenerationUpgrade = nullptr;                   // run value: life per second
    UpgradeDataPermanentPassive* m_RegenerationUpgradePermanent = nullptr; // permanent value: life per second
    BoolVariable* m_GamePaused = nullptr;                                  // no life while set

    // [SECTION] Properties
    drenchwick::PlayerLife* PlayerLife = nullptr; // on the same object, found before the first frame
    float RegenerationBonus = 0.0f;               // life added per tick
    engine::WaitForSeconds RegenerationDelay{1.0f};

    void OnUpgraded(); // recomputes the bonus; a positive one starts the routine if none runs

    // [SECTION] Lifecycle
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine RegenerationRoutine();

    engine::RoutineHandle m_Routine;
};

} // namespace drenchwick
