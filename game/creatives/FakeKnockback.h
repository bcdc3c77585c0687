#pragma once

#include "engine/input/InputState.h"
#include "engine/scene/Component.h"

namespace drenchwick {

// A quick shove backwards on a key, for clips: the object slides against its facing over
// a tenth of a second, keeping its height. A second press slides on from where it is.
class FakeKnockback : public engine::Component {
public:
    static constexpr float c_SlideTime = 0.1f;

    float m_KnockbackForce = 2.0f; // the distance pushed back
    engine::Key m_KeyToPress = engine::Key::B;

    // [SECTION] Lifecycle
    void Update() override;

private:
    engine::Routine Slide();

    engine::RoutineHandle m_SlideRoutine;
};

} // namespace drenchwick
