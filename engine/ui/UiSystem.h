#pragma once

#include "engine/core/Object.h"
#include "engine/math/MathUtil.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Application;
class Button;
class Canvas;
class GameObject;
class Scene;
class ScrollRect;
class Selectable;
class TextMetrics;
class Toggle;
struct Rect;
struct UiFrame;

// Pointer hit-testing and event delivery for the user-interface widgets.
//
// Each frame, before the per-frame step, it reads the pointer (pixels, origin at the
// bottom-left) and finds the raycast target on top under it: canvases with a higher sort
// order first, and within a canvas whatever comes later in a depth-first walk of the
// hierarchy. A press goes to the nearest enabled Selectable on the hit object or above it,
// if that one is interactable; a release over the same Selectable clicks it. A press that
// starts inside a scroll view and moves past the drag threshold scrolls it instead.
class UiSystem {
public:
    explicit UiSystem(Application& app);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void ProcessInput(); // once per frame, before the per-frame step

    // [SECTION] Queries
    bool IsPointerOverUi() const { return m_PointerOverUi; } // a raycast target under the pointer this frame
    GameObject* Raycast(const Vec2& pixels);                 // the object of the top raycast target there
    Selectable* SelectableAt(const Vec2& pixels);            // what a press there would go to, if anything
    Selectable* Pressed() const;                             // held down now
    Selectable* Selected() const;                            // pressed last, until the next press elsewhere
    void UpdateLayout();                                     // lays out every active canvas; before drawing
    // Enabled canvases by draw order: ascending sort order, ties in the order they were enabled.
    const std::vector<Canvas*>& CanvasesInDrawOrder();
    // The front end's font, for labels that shrink to fit; none until a front end gives one.
    const TextMetrics* Metrics() const { return m_Metrics.get(); }
    void SetTextMetrics(std::shared_ptr<const TextMetrics> metrics) { m_Metrics = std::move(metrics); }
    float DragThreshold() const { return m_DragThreshold; } // pixels
    void SetDragThreshold(float pixels) { m_DragThreshold = pixels; }

    // [SECTION] For tests and the autopilot
    // A Selectable on an object of that name; an active one if there is one.
    static Selectable* FindSelectable(Scene& scene, std::string_view name);
    static Button* FindButton(Scene& scene, std::string_view name);
    static Toggle* FindToggle(Scene& scene, std::string_view name);
    static Vec2 ScreenCenter(const Selectable& selectable);
    // Active, interactable, and what a press at its centre would reach.
    static bool CanClick(const Selectable& selectable);

    // [SECTION] Kept up to date by the widgets
    void RegisterCanvas(Canvas* canvas);
    void UnregisterCanvas(Canvas* canvas);
    void Forget(Selectable* selectable); // it went inactive: no longer pressed, selected or hovered

private:
    struct Hit;
    void Visit(GameObject& object, const UiFrame& frame, Hit& hit);
    void BeginPress(const Vec2& pixels, GameObject* hitObject, Selectable* target);
    void Drag(const Vec2& pixels);
    void EndPress(Selectable* under);
    void SetHovered(Selectable* selectable);
    void Touch(Selectable* selectable); // its state may have changed
    void RefreshTouched();

    Application* m_App;
    std::shared_ptr<const TextMetrics> m_Metrics;
    std::vector<Canvas*> m_Canvases; // enabled, in the order they were enabled
    std::vector<Canvas*> m_DrawOrder;
    Handle<Selectable> m_Hovered;
    Handle<Selectable> m_Pressed;
    Handle<Selectable> m_Selected;
    Handle<ScrollRect> m_DragScroll;
    static constexpr int kMaxTouched = 6;
    Handle<Selectable> m_Touched[kMaxTouched];
    int m_TouchedCount = 0;
    Vec2 m_PressPosition{0.0f};
    Vec2 m_LastPointer{0.0f};
    Vec2 m_HitPointer{0.0f}; // where the last hit-test was
    bool m_HitStale = true;  // the next frame hit-tests whatever the pointer does
    float m_DragThreshold = 10.0f;
    bool m_Pressing = false;
    bool m_Dragging = false;
    bool m_PointerOverUi = false;
};

} // namespace engine
