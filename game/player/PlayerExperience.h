#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <vector>

namespace drenchwick {

class ExperienceTable;
class FloatVariable;
class IntSaveVariable;
class UpgradeController;
class UpgradeDataBase;

// Turns the player's experience into levels and queues one upgrade offer per level gained.
class PlayerExperience : public engine::Component {
public:
    engine::Event<> OnLevelUp;

    // [SECTION] Designer-set
    FloatVariable* m_Experience = nullptr;
    ExperienceTable* m_ExperienceTable = nullptr;
    IntSaveVariable* m_CurrentStageNumber = nullptr; // for analytics only
    float m_ChanceToHaveExtraUpgrade = 0.5f;

    // [SECTION] Injected
    UpgradeController* m_UpgradeController = nullptr;

    int LastLevel = 0;

    void StartChecks();
    void StopChecks();
    bool Checking() const { return m_Checking; }
    void CheckPlayerLevel();

    void Inject(engine::DiContainer& container) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool m_Checking = false;
    std::vector<UpgradeDataBase*> m_Candidates;
};

} // namespace drenchwick
