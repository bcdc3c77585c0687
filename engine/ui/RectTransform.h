#pragma once

#include "engine/math/MathUtil.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/ui/Padding.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class Canvas;

// The rectangle of a user-interface element within its parent's. The anchors are fractions
// of the parent rect; the pivot is a fraction of this rect; the anchored position moves the
// pivot from the point between the anchors that the pivot picks; the size delta is added to
// the span between the anchors. The object's Transform scale scales the rect (and all below)
// about the pivot; its rotation about z only turns the element when drawn, hit-testing
// stays upright. Rects are worked out from the hierarchy whenever they are read, after the
// layout groups above have placed their children.
//
// Two rules keep an element on any screen: a safe margin stretches it over its parent less
// a margin on each side, and fitting in the parent scales it down (never up, keeping its
// shape) and moves it in from the edges until its rect lies inside the parent's, less a
// margin. A fitted element keeps its designed size for its children; only its scale and
// place change, as it is read.
class RectTransform : public Component {
public:
    const Vec2& AnchorMin() const { return m_AnchorMin; }
    const Vec2& AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMin(const Vec2& a) { m_AnchorMin = a; }
    void SetAnchorMax(const Vec2& a) { m_AnchorMax = a; }
    void SetAnchors(const Vec2& min, const Vec2& max);
    const Vec2& Pivot() const { return m_Pivot; }
    void SetPivot(const Vec2& pivot) { m_Pivot = pivot; }
    const Vec2& AnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(const Vec2& p) { m_AnchoredPosition = p; }
    const Vec2& SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(const Vec2& d) { m_SizeDelta = d; }

    void SetSafeMargin(const Padding& margin); // stretched over the parent, `margin` in from each side
    bool FitsInParent() const { return m_FitInParent; }
    float FitMargin() const { return m_FitMargin; }
    void SetFitInParent(bool fit, float margin = 0.0f);

    Vec2 Size() const;              // width and height in its own units, before its scale
    void SetSize(const Vec2& size); // through the size delta, under the current anchors
    engine::Rect Rect() const;      // in the parent's units, from the parent rect's lower-left corner; scaled
    engine::Rect CanvasRect() const; // in canvas units, origin at the canvas centre
    engine::Rect ScreenRect() const; // in pixels, origin at the screen's lower-left
    UiFrame Frame() const;           // the full placement in canvas units
    float RotationZ() const;         // degrees, for drawing
    Canvas* RootCanvas() const;      // the canvas this element is laid out in, if any

private:
    Vec2 m_AnchorMin{0.5f};
    Vec2 m_AnchorMax{0.5f};
    Vec2 m_Pivot{0.5f};
    Vec2 m_AnchoredPosition{0.0f};
    Vec2 m_SizeDelta{100.0f};
    bool m_FitInParent = false;
    float m_FitMargin = 0.0f;
};

} // namespace engine
