#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

namespace engine {

class RectTransform;

// Something a user interface draws in its object's rect. A raycast target takes pointer
// hits, so it blocks what lies under it and reports presses to the Selectable above it.
class Graphic : public Component {
public:
    const glm::vec4& Color() const { return m_Color; } // RGBA
    void SetColor(const glm::vec4& color) { m_Color = color; }
    // Set by a Selectable's state (pressed, disabled, ...); a front end draws Color() * Tint().
    const glm::vec4& Tint() const { return m_Tint; }
    void SetTint(const glm::vec4& tint) { m_Tint = tint; }
    glm::vec4 DrawColor() const { return m_Color * m_Tint; }
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target) { m_RaycastTarget = target; }

    RectTransform* GetRectTransform() const;
    Rect ScreenRect() const; // of its object, in pixels

protected:
    explicit Graphic(bool raycastTarget) : m_RaycastTarget(raycastTarget) {}

private:
    glm::vec4 m_Color{1.0f};
    glm::vec4 m_Tint{1.0f};
    bool m_RaycastTarget;
};

} // namespace engine
