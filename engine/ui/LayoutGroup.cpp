/*
 * Runs the layout steps that concrete groups share and leaves measuring and placing to their
 * overrides. Each pass collects the active children and their sizes into two lists, which the
 * overrides then read by index. FitSelf turns the measured content into this rect's size delta,
 * while Arrange places the children in a size it is given. The lists are scratch space, refilled
 * by every pass.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>

namespace engine {

void LayoutGroup::SetFitToContent(bool width, bool height) {
    m_FitWidth = width;
    m_FitHeight = height;
}

Vec2 LayoutGroup::InnerSize(const Vec2& size) const {
    return glm::max(size - Vec2(m_Padding.left + m_Padding.right, m_Padding.top + m_Padding.bottom),
                    Vec2(0.0f));
}

Vec2 LayoutGroup::LayoutSizeOf(const GameObject& child, const Vec2& groupSize) {
    Vec2 size = UiLayout::Place(child, groupSize).size;
    const LayoutGroup* g = child.GetComponent<LayoutGroup>();
    // A nested group that fits its content is measured recursively, filling its own lists and not
    // the caller's. Only its fitted axes take the measured size.
    if (g && g->Enabled() && g->FitsContent()) {
        Vec2 preferred = g->PreferredSize(size);
        size = Vec2(g->m_FitWidth ? preferred.x : size.x, g->m_FitHeight ? preferred.y : size.y);
    }
    return size;
}

void LayoutGroup::Collect(const Vec2& size) const {
    m_Children.clear();
    m_Sizes.clear();
    // Room for the hidden children too: one shown later (a third card) does not grow the lists.
    m_Children.reserve(GetTransform().Children().size());
    m_Sizes.reserve(GetTransform().Children().size());
    for (Transform* t : GetTransform().Children()) {
        GameObject& child = t->Owner();
        if (!child.ActiveSelf() || child.IsDestroyed()) {
            continue;
        }
        if (RectTransform* rt = child.GetComponent<RectTransform>()) {
            m_Children.push_back(rt);
            m_Sizes.push_back(LayoutSizeOf(child, size));
        }
    }
}

Vec2 LayoutGroup::PreferredSize(const Vec2& currentSize) const {
    Collect(currentSize);
    return MeasureContent(InnerSize(currentSize)) +
           Vec2(m_Padding.left + m_Padding.right, m_Padding.top + m_Padding.bottom);
}

void LayoutGroup::Arrange(const Vec2& size) {
    // A fitting group made its choice in FitSelf from the parent's size; choosing again from its
    // own fitted size could give another answer.
    if (!FitsContent()) {
        ChooseArrangement(size);
    }
    Collect(size);
    PlaceChildren(InnerSize(size));
}

void LayoutGroup::FitSelf(const Vec2& parentSize) {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt) {
        return;
    }
    ChooseArrangement(parentSize);
    Vec2 span = rt->AnchorMax() - rt->AnchorMin();
    Vec2 current = span * parentSize + rt->SizeDelta();
    Vec2 preferred = PreferredSize(current);
    Vec2 delta = rt->SizeDelta();
    if (m_FitWidth) {
        // A rect's size is its anchor span times the parent's size plus the delta, so the span's
        // share is taken off. Stretched over a 400 wide parent with 250 preferred, the delta is
        // -150.
        delta.x = preferred.x - span.x * parentSize.x;
    }
    if (m_FitHeight) {
        delta.y = preferred.y - span.y * parentSize.y;
    }
    rt->SetSizeDelta(delta);
}

void LayoutGroup::SetChildRect(RectTransform& child, const Vec2& topLeft, const Vec2& size) const {
    Vec2 corner(m_Padding.left + topLeft.x, m_Padding.top + topLeft.y);
    const Vec2& pivot = child.Pivot();
    child.SetAnchors(Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f));
    child.SetSizeDelta(size);
    // Both anchors sit at the parent's top-left and y grows upward here, so the downward distance
    // is negated. With top padding 10, a 40 high child at the top and pivot 0.5, y is -30.
    child.SetAnchoredPosition(Vec2(corner.x + pivot.x * size.x, -(corner.y + (1.0f - pivot.y) * size.y)));
}

} // namespace engine
