#pragma once

#include "engine/core/Object.h"
#include "engine/math/MathUtil.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class RectTransform;

// A content rect seen through a viewport, moved by the normalized positions or by dragging
// the pointer across it (the user-interface system does that past its drag threshold).
// The content stays within its ends; content no bigger than the viewport stays at the top
// (or left). Give the viewport a RectMask so what scrolls out of it takes no presses.
class ScrollRect : public Component {
public:
    RectTransform* Viewport() const; // this object's RectTransform unless set
    void SetViewport(RectTransform* viewport);
    RectTransform* Content() const { return m_Content.Get(); }
    void SetContent(RectTransform* content);
    bool Vertical() const { return m_Vertical; }
    bool Horizontal() const { return m_Horizontal; }
    void SetDirections(bool horizontal, bool vertical);

    float VerticalNormalizedPosition() const; // 1 top .. 0 bottom
    void SetVerticalNormalizedPosition(float position);
    float HorizontalNormalizedPosition() const; // 0 left .. 1 right
    void SetHorizontalNormalizedPosition(float position);
    void ScrollBy(const Vec2& canvasDelta); // content follows a drag, along the enabled directions

private:
    bool Measure(Rect& view, Rect& content, const char* operation) const;
    void MoveContent(const Vec2& canvasDelta);
    float Normalized(int axis) const;
    void SetNormalized(int axis, float position);

    Handle<RectTransform> m_Viewport;
    Handle<RectTransform> m_Content;
    bool m_Horizontal = false;
    bool m_Vertical = true;
};

} // namespace engine
