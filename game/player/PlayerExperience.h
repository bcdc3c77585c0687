#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace drenchwick {

// Turns the player's experience into levels and queues one offer per level gained.
// (The levels come with the experience table.)
class PlayerExperience : public engine::Component {
public:
    engine::Event<> OnLevelUp;

    void StartChecks() { m_Checking = true; }
    void StopChecks() { m_Checking = false; }
    bool Checking() const { return m_Checking; }

private:
    bool m_Checking = true;
};

} // namespace drenchwick
