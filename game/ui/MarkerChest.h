#pragma once

#include "game/ui/MarkerBase.h"

namespace drenchwick {

class RewardChest;
class SpawnController;

// Points at the reward chest from the moment it comes in; it simply hides while the chest is in view.
class MarkerChest : public MarkerBase {
public:
    SpawnController* m_SpawnController = nullptr; // injected

    void ChestSpawned(RewardChest* chest);

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace drenchwick
