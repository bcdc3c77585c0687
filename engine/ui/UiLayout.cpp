/*
 * Turns anchors, pivots and scales into frames in canvas units. FrameOf finds the topmost canvas,
 * then FrameBelow recurses up to it and composes frames on the way back down, letting layout
 * groups act before each child is placed. Place does the arithmetic in the parent's units,
 * ChildFrame carries the result into canvas units, and ToScreen converts to pixels.
 */
#include "engine/ui/UiLayout.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

// Without a root the recursion ends at the topmost object, which is itself placed in the screen's
// frame.
UiFrame FrameBelow(GameObject& object, const Canvas* root) {
    if (root && &root->GetGameObject() == &object) {
        return UiLayout::CanvasFrame(*root);
    }
    Transform* parent = object.GetTransform().Parent();
    if (!parent) {
        return UiLayout::ChildFrame(UiLayout::ScreenFrame(object.App()), object);
    }
    GameObject& p = parent->Owner();
    UiFrame parentFrame = FrameBelow(p, root);
    // Must come before ChildFrame: arranging or self-fitting can change the rect that Place reads,
    // and it needs the parent's size, known only now.
    UiLayout::PrepareChild(p, parentFrame.size, object);
    return UiLayout::ChildFrame(parentFrame, object);
}

LayoutGroup* EnabledGroup(const GameObject& object) {
    LayoutGroup* g = object.GetComponent<LayoutGroup>();
    return g && g->Enabled() ? g : nullptr;
}

} // namespace

Canvas* UiLayout::RootCanvas(const GameObject& object) {
    Canvas* top = nullptr;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        // The walk goes on past the first canvas, so with nested ones the last found, the topmost,
        // wins.
        if (Canvas* c = t->Owner().GetComponent<Canvas>()) {
            top = c;
        }
    }
    return top;
}

UiFrame UiLayout::CanvasFrame(const Canvas& canvas) {
    Vec2 size = canvas.Size();
    // The origin is the canvas centre, so the lower-left corner of an 800 by 600 canvas is (-400,
    // -300).
    return UiFrame{-size * 0.5f, Vec2(1.0f), size};
}

UiFrame UiLayout::ScreenFrame(Application& app) {
    Vec2 size = app.ScreenSize();
    return UiFrame{-size * 0.5f, Vec2(1.0f), size};
}

UiLayout::Placement UiLayout::Place(const GameObject& object, const Vec2& parentSize) {
    Vec2 anchorMin(0.0f);
    Vec2 anchorMax(1.0f);
    Vec2 pivot(0.5f);
    Vec2 anchored(0.0f);
    Vec2 delta(0.0f);
    bool fit = false;
    float fitMargin = 0.0f;
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        anchorMin = rt->AnchorMin();
        anchorMax = rt->AnchorMax();
        pivot = rt->Pivot();
        anchored = rt->AnchoredPosition();
        delta = rt->SizeDelta();
        fit = rt->FitsInParent();
        fitMargin = rt->FitMargin();
    }
    const Vec3& s = object.GetTransform().LocalScale();
    Placement p;
    p.scale = Vec2(s.x, s.y);
    // Stretched anchors take their share of the parent and the delta adds to it: anchors 0 to 1 in
    // a parent 200 wide with delta -20 give 180.
    p.size = (anchorMax - anchorMin) * parentSize + delta;
    if (fit) {
        Vec2 room = glm::max(parentSize - Vec2(2.0f * fitMargin), Vec2(0.0f));
        // Scales can be negative when mirrored, so the extent is taken from their absolute value.
        Vec2 scaled = glm::abs(p.scale) * p.size;
        float factor = 1.0f;
        for (int axis = 0; axis < 2; ++axis) {
            if (scaled[axis] > room[axis] && scaled[axis] > 0.0f) {
                // The tighter axis sets one factor for both, which keeps the proportions. With 180
                // of room and a scaled width of 360 it is 0.5; size itself is left unscaled.
                factor = std::min(factor, room[axis] / scaled[axis]);
            }
        }
        p.scale *= factor;
    }
    Vec2 pivotPoint = (anchorMin + (anchorMax - anchorMin) * pivot) * parentSize + anchored;
    // Scaling happens about the pivot. In a parent 200 wide, a centred element of 180 starts at
    // 100 - 90 = 10, and at scale 0.5 at 100 - 45 = 55.
    p.offset = pivotPoint - p.scale * (pivot * p.size);
    if (fit) {
        // Shrunk to fit, it is also moved in from any edge it would cross.
        for (int axis = 0; axis < 2; ++axis) {
            // With a negative scale the offset is the upper edge, hence the min and max.
            float lo = std::min(p.offset[axis], p.offset[axis] + p.scale[axis] * p.size[axis]);
            float hi = std::max(p.offset[axis], p.offset[axis] + p.scale[axis] * p.size[axis]);
            float room = parentSize[axis] - 2.0f * fitMargin;
            // The slack absorbs rounding when the element was shrunk to exactly the room. With a
            // margin of 10, a low edge at -5 moves up by 15.
            if (hi - lo <= room + 1e-3f) {
                p.offset[axis] +=
                    std::max(0.0f, fitMargin - lo) - std::max(0.0f, hi - (parentSize[axis] - fitMargin));
            }
        }
    }
    return p;
}

UiFrame UiLayout::ChildFrame(const UiFrame& parent, const GameObject& child) {
    Placement p = Place(child, parent.size);
    // Only the scale accumulates down the tree; the size stays in the child's own units.
    return UiFrame{parent.origin + parent.scale * p.offset, parent.scale * p.scale, p.size};
}

UiFrame UiLayout::FrameOf(GameObject& object, float* scaleFactor) {
    const Canvas* root = RootCanvas(object);
    if (scaleFactor) {
        *scaleFactor = root ? root->ScaleFactor() : 1.0f;
    }
    return FrameBelow(object, root);
}

Rect UiLayout::ToScreen(Application& app, const Rect& canvasRect, float scaleFactor) {
    Vec2 half = app.ScreenSize() * 0.5f;
    // Scales to pixels first, then moves the origin from the centre to the corner: on a screen
    // 1000 wide at factor 2, x = -250 becomes 0.
    return Rect{canvasRect.min * scaleFactor + half, canvasRect.max * scaleFactor + half};
}

void UiLayout::PrepareChildren(GameObject& parent, const Vec2& parentSize) {
    // An enabled group on the parent decides alone; children then do not size themselves here.
    if (LayoutGroup* g = EnabledGroup(parent)) {
        g->Arrange(parentSize);
        return;
    }
    for (Transform* child : parent.GetTransform().Children()) {
        LayoutGroup* cg = EnabledGroup(child->Owner());
        if (cg && cg->FitsContent()) {
            cg->FitSelf(parentSize);
        }
    }
}

void UiLayout::PrepareChild(GameObject& parent, const Vec2& parentSize, GameObject& child) {
    if (LayoutGroup* g = EnabledGroup(parent)) {
        g->Arrange(parentSize);
        return;
    }
    LayoutGroup* cg = EnabledGroup(child);
    if (cg && cg->FitsContent()) {
        cg->FitSelf(parentSize);
    }
}

} // namespace engine
