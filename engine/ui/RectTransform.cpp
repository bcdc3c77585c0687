/*
 * Stores the anchor settings and answers questions about the resulting rect, which UiLayout works
 * out from the hierarchy on each read. Nothing computed is kept here, so setters have no cache to
 * invalidate. Rect works in the parent's units, while the other rect readers start from the full
 * frame in canvas units.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    m_AnchorMin = min;
    m_AnchorMax = max;
}

void RectTransform::SetSafeMargin(const Padding& margin) {
    m_AnchorMin = Vec2(0.0f);
    m_AnchorMax = Vec2(1.0f);
    m_Pivot = Vec2(0.5f);
    m_SizeDelta = -Vec2(margin.left + margin.right, margin.top + margin.bottom);
    // The centre moves by half the difference of opposite margins. With left 30 and right 10 in a
    // 200 wide parent, the width is 160 and the centre shifts by 10, giving 30 to 190.
    m_AnchoredPosition = Vec2(margin.left - margin.right, margin.bottom - margin.top) * 0.5f;
}

void RectTransform::SetFitInParent(bool fit, float margin) {
    m_FitInParent = fit;
    m_FitMargin = margin;
}

Vec2 RectTransform::Size() const {
    return Frame().size;
}

void RectTransform::SetSize(const Vec2& size) {
    Vec2 parentSize(0.0f);
    if (Transform* parent = GetTransform().Parent()) {
        parentSize = UiLayout::FrameOf(parent->Owner()).size;
    } else {
        parentSize = UiLayout::ScreenFrame(App()).size;
    }
    // The delta holds only for the parent size read now; with anchors apart, the rect still
    // changes size along with its parent later.
    m_SizeDelta = size - (m_AnchorMax - m_AnchorMin) * parentSize;
}

engine::Rect RectTransform::Rect() const {
    GameObject& self = GetGameObject();
    Canvas* root = UiLayout::RootCanvas(self);
    if (root && &root->GetGameObject() == &self) {
        return engine::Rect{Vec2(0.0f), root->Size()};
    }
    Transform* parent = GetTransform().Parent();
    Vec2 parentSize = UiLayout::ScreenFrame(App()).size;
    if (parent) {
        parentSize = UiLayout::FrameOf(parent->Owner()).size;
        // Comes before Place because a layout group rewrites the anchors, position and size delta
        // that define this rect.
        UiLayout::PrepareChild(parent->Owner(), parentSize, self);
    }
    UiLayout::Placement p = UiLayout::Place(self, parentSize);
    return engine::Rect::FromCorners(p.offset, p.offset + p.scale * p.size);
}

UiFrame RectTransform::Frame() const {
    return UiLayout::FrameOf(GetGameObject());
}

engine::Rect RectTransform::CanvasRect() const {
    return Frame().CanvasRect();
}

engine::Rect RectTransform::ScreenRect() const {
    float scaleFactor = 1.0f;
    UiFrame frame = UiLayout::FrameOf(GetGameObject(), &scaleFactor);
    return UiLayout::ToScreen(App(), frame.CanvasRect(), scaleFactor);
}

float RectTransform::RotationZ() const {
    return GetTransform().LocalEulerAngles().z;
}

Canvas* RectTransform::RootCanvas() const {
    return UiLayout::RootCanvas(GetGameObject());
}

} // namespace engine
