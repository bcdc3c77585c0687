/*
 * Converts between screen pixels and canvas units, with the canvas origin at the screen's centre.
 * The scale is worked out from the current screen size on each call, so a resize leaves nothing
 * stale here.
 */
#include "engine/ui/Canvas.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vec2 Canvas::EffectiveReference() const {
    const Vec2& screen = App().ScreenSize();
    bool screenWide = screen.x > screen.y;
    bool referenceWide = m_Reference.x > m_Reference.y;
    // A 1080 x 1920 reference on a 1920 x 1080 screen becomes 1920 x 1080. A square screen counts
    // as tall.
    if (m_Turns && screenWide != referenceWide && m_Reference.x != m_Reference.y) {
        return Vec2(m_Reference.y, m_Reference.x);
    }
    return m_Reference;
}

float Canvas::ScaleFactor() const {
    const Vec2& screen = App().ScreenSize();
    Vec2 reference = EffectiveReference();
    // Without a usable size the scale is 1, which spares Size() a division by zero; the negated
    // test catches NaN too.
    if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) {
        return 1.0f;
    }
    float byWidth = screen.x / reference.x;
    float byHeight = screen.y / reference.y;
    switch (m_Mode) {
    case ScreenMatchMode::Expand:
        return std::min(byWidth, byHeight);
    case ScreenMatchMode::Shrink:
        return std::max(byWidth, byHeight);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    // At twice the width and half the height, a match of 0.5 blends logs 1 and -1 to 0, so the
    // scale is 1; a plain average would give 1.25.
    return std::exp2(LerpUnclamped(std::log2(byWidth), std::log2(byHeight), m_Match));
}

Vec2 Canvas::Size() const {
    return App().ScreenSize() / ScaleFactor();
}

Vec2 Canvas::CanvasToScreen(const Vec2& canvasPoint) const {
    return canvasPoint * ScaleFactor() + App().ScreenSize() * 0.5f;
}

Vec2 Canvas::ScreenToCanvas(const Vec2& pixels) const {
    return (pixels - App().ScreenSize() * 0.5f) / ScaleFactor();
}

Rect Canvas::CanvasToScreen(const Rect& canvasRect) const {
    float scale = ScaleFactor();
    Vec2 half = App().ScreenSize() * 0.5f;
    return Rect{canvasRect.min * scale + half, canvasRect.max * scale + half};
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = GetTransform().Parent();
    return !parent || !parent->Owner().GetComponentInParent<Canvas>();
}

void Canvas::OnEnable() {
    App().Ui().RegisterCanvas(this);
}
void Canvas::OnDisable() {
    App().Ui().UnregisterCanvas(this);
}

} // namespace engine
