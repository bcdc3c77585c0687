/*
 * Converts between a content rect's place and a normalized scroll position, and moves the content
 * by its anchored position. No scroll position is stored: reads derive it from the current rects,
 * and writes turn it back into a move. Measure runs first in each of these paths and supplies both
 * rects in canvas units, so they compare directly even under differently scaled parents. Dragging
 * goes through SetNormalized too, which keeps the content within its ends.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

namespace {
// On either axis the position is how far the viewport's lower edge sits into the part of
// the content that overflows it: 0 shows the content's left or bottom end, 1 its right or top.
float Overflow(const Rect& view, const Rect& content, int axis) {
    // Zero or negative when the content fits, so callers test it before dividing by it.
    return content.Size()[axis] - view.Size()[axis];
}
} // namespace

RectTransform* ScrollRect::Viewport() const {
    RectTransform* v = m_Viewport.Get();
    return v ? v : GetComponent<RectTransform>();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    m_Viewport.Reset(viewport);
}
void ScrollRect::SetContent(RectTransform* content) {
    m_Content.Reset(content);
}

void ScrollRect::SetDirections(bool horizontal, bool vertical) {
    m_Horizontal = horizontal;
    m_Vertical = vertical;
}

// On failure this logs an error naming the operation and leaves both rects untouched; callers must
// not use them then.
bool ScrollRect::Measure(Rect& view, Rect& content, const char* operation) const {
    RectTransform* c = m_Content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) {
        Log::Error(std::string("[ScrollRect] ") + operation + " on \"" + GetGameObject().Name() +
                   "\" needs a content and a viewport");
        return false;
    }
    content = c->CanvasRect();
    view = v->CanvasRect();
    return true;
}

float ScrollRect::Normalized(int axis) const {
    Rect view;
    Rect content;
    if (!Measure(view, content, "Reading the position")) {
        return axis == 1 ? 1.0f : 0.0f;
    }
    float overflow = Overflow(view, content, axis);
    if (overflow <= 1e-4f) {
        return axis == 1 ? 1.0f : 0.0f; // nothing to scroll: at the top, or the left
    }
    // With the view's lower edge at 0, an overflow of 200 and the content's lower edge at -50, the
    // position is 0.25. It is not clamped, so content moved past an end by other code reads
    // outside 0..1.
    return (view.min[axis] - content.min[axis]) / overflow;
}

void ScrollRect::SetNormalized(int axis, float position) {
    Rect view;
    Rect content;
    if (!Measure(view, content, "Setting the position")) {
        return;
    }
    float overflow = Overflow(view, content, axis);
    float target;
    if (overflow <= 1e-4f) {
        target = axis == 1 ? view.max.y - content.Height() : view.min.x; // pinned to the top or the left
    } else {
        // The inverse of Normalized: position 0.25 with an overflow of 200 puts the content's
        // lower edge 50 below the view's.
        target = view.min[axis] - Clamp01(position) * overflow;
    }
    Vec2 delta(0.0f);
    delta[axis] = target - content.min[axis];
    MoveContent(delta);
}

// Expects a successful Measure beforehand, as the content is used without a null check. The
// anchored position is in the parent's units, so under a parent scale of 2 a canvas move of 10
// becomes 5; an axis scaled to zero does not move.
void ScrollRect::MoveContent(const Vec2& canvasDelta) {
    RectTransform* c = m_Content.Get();
    Transform* parent = c->GetTransform().Parent();
    Vec2 parentScale = parent ? UiLayout::FrameOf(parent->Owner()).scale : Vec2(1.0f);
    Vec2 local(parentScale.x != 0.0f ? canvasDelta.x / parentScale.x : 0.0f,
               parentScale.y != 0.0f ? canvasDelta.y / parentScale.y : 0.0f);
    c->SetAnchoredPosition(c->AnchoredPosition() + local);
}

float ScrollRect::VerticalNormalizedPosition() const {
    return Normalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetNormalized(1, position);
}
float ScrollRect::HorizontalNormalizedPosition() const {
    return Normalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float position) {
    SetNormalized(0, position);
}

void ScrollRect::ScrollBy(const Vec2& canvasDelta) {
    Rect view;
    Rect content;
    if (!Measure(view, content, "Scrolling")) {
        return;
    }
    for (int axis = 0; axis < 2; ++axis) {
        // The enabled directions limit only this method; the position setters move either axis
        // regardless.
        if (!(axis == 0 ? m_Horizontal : m_Vertical)) {
            continue;
        }
        float overflow = Overflow(view, content, axis);
        // Dragging up by 40 at position 0.25 with an overflow of 200 gives 0.05. When nothing
        // overflows the 0 is a placeholder, since SetNormalized then pins the content whatever it
        // is passed.
        float position =
            overflow > 1e-4f ? (view.min[axis] - (content.min[axis] + canvasDelta[axis])) / overflow : 0.0f;
        SetNormalized(axis, position);
    }
}

} // namespace engine
