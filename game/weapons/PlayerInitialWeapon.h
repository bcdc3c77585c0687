#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

class GameController;
class UpgradeController;
class UpgradeDataBase;
class UpgradeDataPermanentPassive;

// At the start of a run: one level of the starting weapon, then as many other random
// weapons as the permanent bonus-weapons upgrade allows.
class PlayerInitialWeapon : public engine::Component {
public:
    UpgradeDataBase* m_WeaponUpgrade = nullptr;                            // designer-set
    GameController* m_GameController = nullptr;                            // injected
    UpgradeController* m_UpgradeController = nullptr;                      // injected
    UpgradeDataPermanentPassive* m_BonusWeaponsUpgradePermanent = nullptr; // designer-set

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;
    void HandleGameStarted();
};

} // namespace drenchwick
