/*
 * Flashes a colour by mixing a remembered base with the flash colour each frame and writing the
 * result to the material or, without one, the graphic. The base is never taken from the effect's
 * own output, so the blend does not build up from frame to frame. Comparing the target's colour
 * with the last one written reveals a change made elsewhere. Once a graphic's handle yields null,
 * Read fails and nothing is written.
 */
#include "engine/render/ColorFlashFeedback.h"

#include "engine/math/MathUtil.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

#include <glm/common.hpp>

namespace engine {

ColorFlashFeedback::ColorFlashFeedback(std::shared_ptr<Material> material, const glm::vec4& flash,
                                       float duration)
    : m_Material(std::move(material)), m_Flash(flash), m_Duration(duration) {}

ColorFlashFeedback::ColorFlashFeedback(Graphic& graphic, const glm::vec4& flash, float duration)
    : m_Graphic(&graphic), m_Flash(flash), m_Duration(duration) {}

ColorFlashFeedback& ColorFlashFeedback::SetCurve(AnimationCurve curve) {
    m_Curve = std::move(curve);
    return *this;
}

bool ColorFlashFeedback::Read(glm::vec4& color) const {
    if (m_Material) {
        color = m_Material->Color();
        return true;
    }
    if (Graphic* g = m_Graphic.Get()) {
        color = g->Color();
        return true;
    }
    return false;
}

void ColorFlashFeedback::Write(const glm::vec4& color) {
    if (m_Material) {
        m_Material->SetColor(color);
    } else if (Graphic* g = m_Graphic.Get()) {
        g->SetColor(color);
    }
}

void ColorFlashFeedback::Begin(Application&) {
    glm::vec4 color(1.0f);
    Read(color);
    m_Base = color;
    m_Written = color;
}

void ColorFlashFeedback::Apply(float elapsed) {
    glm::vec4 current;
    if (!Read(current)) {
        return;
    }
    if (current != m_Written) {
        m_Base = current; // recoloured by someone else: flash over the new colour
    }
    // With the default curve, 0.05 s into a 0.2 s flash gives x = 0.25 and a weight of 0.75. A
    // zero duration goes straight to the curve's end.
    float x = m_Duration > 0.0f ? elapsed / m_Duration : 1.0f;
    m_Written = glm::mix(m_Base, m_Flash, Clamp01(m_Curve.Evaluate(x)));
    Write(m_Written);
}

void ColorFlashFeedback::End() {
    glm::vec4 current;
    // A colour set by someone else since the last Apply is left in place.
    if (Read(current) && current == m_Written) {
        Write(m_Base);
    }
    m_Written = m_Base;
}

} // namespace engine
