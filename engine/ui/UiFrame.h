#pragma once

#include "engine/math/Rect.h"

namespace engine {

// Where a user-interface element lands in canvas units (origin at the canvas centre): a
// point p of the element, measured from its lower-left corner in its own unscaled units,
// sits at origin + scale * p. The scale is every Transform scale from the canvas down.
struct UiFrame {
    Vec2 origin{0.0f};
    Vec2 scale{1.0f};
    Vec2 size{0.0f}; // the element's own width and height, before scaling

    Vec2 ToCanvas(const Vec2& local) const { return origin + scale * local; }
    Rect CanvasRect() const { return Rect::FromCorners(origin, origin + scale * size); }
};

} // namespace engine
