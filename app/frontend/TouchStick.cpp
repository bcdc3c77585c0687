/*
 * Follow works out the stick's base, knob and visibility from the pointer before a step, and Draw
 * later paints that stored state as an overlay. Circles are built from solid quads.
 */
#include "app/frontend/TouchStick.h"

#include "app/render/Renderer.h"
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace drenchwick::frontend {

namespace {
constexpr int kSegments = 40;
constexpr float kTurn = 6.2831853f;

glm::vec2 OnCircle(glm::vec2 centre, float radius, int segment) {
    // Segment 10 of 40 is a quarter turn, which lands at centre + (0, radius).
    float a = kTurn * static_cast<float>(segment) / static_cast<float>(kSegments);
    return centre + radius * glm::vec2(std::cos(a), std::sin(a));
}

// A ring between two radii (inner 0: a disc), as quads around the centre.
void Ring(render::UiBatch& batch, glm::vec2 centre, float inner, float outer, const glm::vec4& color) {
    static const glm::vec2 uv[4] = {glm::vec2(0.0f), glm::vec2(1.0f, 0.0f), glm::vec2(1.0f),
                                    glm::vec2(0.0f, 1.0f)};
    // Neighbouring quads share an edge, and the last one closes the ring at a full turn. With an
    // inner radius of 0, two corners of each quad meet at the centre.
    for (int i = 0; i < kSegments; ++i) {
        glm::vec2 corners[4] = {OnCircle(centre, inner, i), OnCircle(centre, outer, i),
                                OnCircle(centre, outer, i + 1), OnCircle(centre, inner, i + 1)};
        batch.Quad(corners, uv, color, render::UiBatch::Mode::Solid);
    }
}
} // namespace

void TouchStick::Follow(const engine::InputState& input, bool steering, glm::vec2 screen) {
    // Recomputed on each call so it follows a resize: on a 1080x1920 screen it is 0.085 * 1080 =
    // 91.8 pixels.
    m_Radius = kRadiusShare * std::min(screen.x, screen.y);
    const glm::vec2 finger = input.PointerPosition();
    if (input.PointerDown()) {
        m_Base = finger;
        // Kept for the whole press, so a finger that went down on a menu shows no stick even if
        // steering begins while it is held.
        m_PressSteers = steering;
    }
    m_Held = input.PointerHeld();
    m_Visible = m_Held && m_PressSteers && steering;
    glm::vec2 offset = finger - m_Base;
    float length = glm::length(offset);
    // Beyond the edge the offset is scaled back to the radius: with radius 90 and offset (300, 0),
    // the knob sits 90 pixels from the base.
    m_Knob = length > m_Radius && length > 0.0f ? m_Base + offset * (m_Radius / length) : finger;
}

void TouchStick::Draw(render::Renderer& renderer, glm::vec2 screen) const {
    if (!m_Visible) {
        return;
    }
    render::UiBatch& batch = renderer.BeginOverlay(screen);
    Ring(batch, m_Base, 0.0f, m_Radius, glm::vec4(0.0f, 0.0f, 0.0f, 0.18f));
    Ring(batch, m_Base, m_Radius * 0.92f, m_Radius, glm::vec4(1.0f, 1.0f, 1.0f, 0.55f));
    Ring(batch, m_Knob, 0.0f, m_Radius * 0.45f, glm::vec4(1.0f, 1.0f, 1.0f, 0.75f));
    renderer.EndOverlay();
}

} // namespace drenchwick::frontend
