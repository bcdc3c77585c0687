#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace drenchwick {

// The root component of the player's object; its body, life and experience are reached
// through that object.
class Player : public engine::Component {
public:
    engine::Transform* m_Eyes = nullptr; // designer-set: where the laser beams start

    engine::Transform* Eyes() const { return m_Eyes; }
};

} // namespace drenchwick
