#pragma once

#include "engine/math/MathUtil.h"

#include <string>

namespace engine {
class Application;
}

namespace drenchwick::app {

// A simple player for headless runs. It looks at the scene as a player looks at the
// screen and answers only through the input a player has: it drags the pointer or holds
// keys. It keeps away from the nearest fires and goes for pickups and the open chest.
class Autopilot {
public:
    enum class Mode { Drag, Keys, None };

    static bool Parse(const std::string& text, Mode& mode);

    explicit Autopilot(Mode mode) : m_Mode(mode) {}

    void BeforeFrame(engine::Application& app); // feeds this frame's input

    engine::Vec3 LastDirection() const { return m_Direction; }

private:
    engine::Vec3 ChooseDirection(engine::Application& app);
    void Drag(engine::Application& app, const engine::Vec3& direction);
    void Keys(engine::Application& app, const engine::Vec3& direction);

    Mode m_Mode;
    engine::Vec3 m_Direction{0.0f};
    bool m_Dragging = false;
    int m_Frame = 0;
};

} // namespace drenchwick::app
