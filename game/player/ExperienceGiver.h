#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

class FloatVariable;
class GameController;
class UpgradeDataPassive;
class UpgradeDataPermanentPassive;

// On every enemy: hands its experience to the player when it is put out.
class ExperienceGiver : public engine::Component {
public:
    FloatVariable* m_PlayerExperience = nullptr;                         // designer-set
    UpgradeDataPassive* m_ExperienceUpgrade = nullptr;                   // designer-set
    UpgradeDataPermanentPassive* m_ExperienceUpgradePermanent = nullptr; // designer-set
    GameController* m_GameController = nullptr;                          // injected

    void Inject(engine::DiContainer& container) override;
    void GiveExperience(float experience);
};

} // namespace drenchwick
