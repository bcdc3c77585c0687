#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

class Player;
class StrydleMovement;

// A hint shown until the player first moves.
class StrydleMovementTutorial : public engine::Component {
public:
    Player* m_Player = nullptr;            // injected
    StrydleMovement* m_Movement = nullptr; // found on the player before the first frame

    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;
};

} // namespace drenchwick
