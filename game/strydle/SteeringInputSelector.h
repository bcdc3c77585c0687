#pragma once

#include "engine/scene/Component.h"

namespace drenchwick {

class KeyboardInput;

// Lets touch steering and keyboard steering share the player: the keyboard's per-frame
// stop would cancel every drag, so the keyboard listens only while no finger is down.
class SteeringInputSelector : public engine::Component {
public:
    KeyboardInput* m_Keyboard = nullptr; // designer-set

    void Update() override;
};

} // namespace drenchwick
