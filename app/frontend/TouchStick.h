#pragma once

#include <glm/vec2.hpp>

namespace engine {
class InputState;
}

namespace drenchwick::render {
class Renderer;
}

namespace drenchwick::frontend {

// The floating stick of touch steering: its base where the finger went down, its knob under
// the finger, held within the base's edge, and nothing once the finger lifts. The game steers
// from the same anchor, so what the player sees is what moves the firefighter.
class TouchStick {
public:
    static constexpr float kRadiusShare = 0.085f; // the base's radius, of the screen's shorter side

    // Before each step, with the pointer as the game is about to see it; `steering` says
    // whether a drag moves the firefighter now (a run is on, not paused).
    void Follow(const engine::InputState& input, bool steering, glm::vec2 screenPixels);

    bool Visible() const { return m_Visible; }
    glm::vec2 Base() const { return m_Base; } // pixels from the lower-left
    glm::vec2 Knob() const { return m_Knob; }
    float Radius() const { return m_Radius; }

    void Draw(render::Renderer& renderer, glm::vec2 screenPixels) const; // nothing when hidden

private:
    glm::vec2 m_Base{0.0f};
    glm::vec2 m_Knob{0.0f};
    float m_Radius = 0.0f;
    bool m_Held = false;
    bool m_PressSteers = false; // the press began while a drag steered: a tap on a menu never shows it
    bool m_Visible = false;
};

} // namespace drenchwick::frontend
