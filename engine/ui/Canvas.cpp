#include "engine/ui/Canvas.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace engine {

float Canvas::ScaleFactor() const {
    const Vec2& screen = App().ScreenSize();
    if (!(screen.x > 0.0f && screen.y > 0.0f && m_Reference.x > 0.0f && m_Reference.y > 0.0f)) {
        return 1.0f;
    }
    float logWidth = std::log2(screen.x / m_Reference.x);
    float logHeight = std::log2(screen.y / m_Reference.y);
    return std::exp2(LerpUnclamped(logWidth, logHeight, m_Match));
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
