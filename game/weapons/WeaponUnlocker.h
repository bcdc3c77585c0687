#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

class UpgradeDataBase;

// Keeps a weapon hidden until its upgrade has been taken at least once.
class WeaponUnlocker : public engine::Component {
public:
    UpgradeDataBase* m_WeaponUpgrade = nullptr; // designer-set

    void Start() override;
    void OnDestroy() override;
    void UnlockWeapon();

private:
    engine::Routine HideUntilTaken();
};

} // namespace drenchwick
