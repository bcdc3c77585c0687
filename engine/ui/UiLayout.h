#pragma once

#include "engine/math/MathUtil.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class Application;
class Canvas;
class GameObject;

// The geometry shared by rect reads, hit-testing and layout. Objects without a
// RectTransform count as stretched over their parent; an element with no canvas above is
// placed as if under a canvas of the screen's pixels.
class UiLayout {
public:
    // An element's rect in its parent's units: origin of its lower-left corner, its scale, its size.
    struct Placement {
        Vec2 offset{0.0f};
        Vec2 scale{1.0f};
        Vec2 size{0.0f};
    };

    static Canvas* RootCanvas(const GameObject& object); // the topmost canvas at or above it
    static UiFrame CanvasFrame(const Canvas& canvas);
    static UiFrame ScreenFrame(Application& app); // the stand-in when there is no canvas
    static Placement Place(const GameObject& object, const Vec2& parentSize);
    static UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);

    // The frame of any object, with the layout above it applied first.
    static UiFrame FrameOf(GameObject& object, float* scaleFactor = nullptr);
    static Rect ToScreen(Application& app, const Rect& canvasRect, float scaleFactor);

    // Layout before reading children's rects: the parent's layout group places them, or
    // children that size themselves to their content do so.
    static void PrepareChildren(GameObject& parent, const Vec2& parentSize);
    static void PrepareChild(GameObject& parent, const Vec2& parentSize, GameObject& child);
};

} // namespace engine
