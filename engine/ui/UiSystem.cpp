// Sections: Hit-testing, Pointer events, For tests and the autopilot, Kept up to date by the widgets.

#include "engine/ui/UiSystem.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

// [SECTION] Hit-testing

// One walk of a canvas: the point in canvas units, the clip of the masks above, the result.
struct UiSystem::Hit {
    Vec2 point{0.0f};
    bool testing = false; // false: only lay out
    bool clipped = false;
    Rect clip;
    GameObject* top = nullptr;
};

namespace {

Selectable* NearestSelectable(GameObject* object) {
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        for (const auto& c : t->Owner().Components()) {
            auto* s = detail::CastComponent<Selectable>(c.get());
            if (s && s->IsActiveAndEnabled()) {
                // A refusing group still catches the press: nothing behind it gets it either.
                return CanvasGroup::AllowsInteraction(s->GetGameObject()) ? s : nullptr;
            }
        }
    }
    return nullptr;
}

ScrollRect* NearestScrollRect(GameObject* object) {
    for (Transform* t = object ? &object->GetTransform() : nullptr; t; t = t->Parent()) {
        ScrollRect* s = t->Owner().GetComponent<ScrollRect>();
        if (s && s->IsActiveAndEnabled()) {
            return s;
        }
    }
    return nullptr;
}

} // namespace

UiSystem::UiSystem(Application& app) : m_App(&app) {}
UiSystem::~UiSystem() = default;

void UiSystem::Visit(GameObject& object, const UiFrame& frame, Hit& hit) {
    const bool testing = hit.testing;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>();
        group && group->Enabled() && !group->BlocksRaycasts()) {
        hit.testing = false; // the subtree is still laid out, but nothing in it is hit
    }
    bool outside = false;
    if (hit.testing) {
        Rect rect = frame.CanvasRect();
        bool inside = rect.Contains(hit.point) && (!hit.clipped || hit.clip.Contains(hit.point));
        if (inside) {
            for (const auto& c : object.Components()) {
                auto* g = detail::CastComponent<Graphic>(c.get());
                if (g && g->RaycastTarget() && g->IsActiveAndEnabled()) {
                    hit.top = &object;
                    break;
                }
            }
        }
        RectMask* mask = object.GetComponent<RectMask>();
        if (mask && mask->IsActiveAndEnabled()) {
            hit.clip = hit.clipped ? hit.clip.Intersect(rect) : rect;
            hit.clipped = true;
            outside = !hit.clip.Contains(hit.point); // nothing below can be hit
        }
    }
    UiLayout::PrepareChildren(object, frame.size);
    if (outside) {
        hit.testing = testing;
        return;
    }
    bool clipped = hit.clipped;
    Rect clip = hit.clip;
    for (Transform* t : object.GetTransform().Children()) {
        GameObject& child = t->Owner();
        if (child.ActiveInHierarchy()) {
            Visit(child, UiLayout::ChildFrame(frame, child), hit);
            hit.clipped = clipped; // a mask only clips its own subtree
            hit.clip = clip;
        }
    }
    hit.testing = testing;
}

const std::vector<Canvas*>& UiSystem::CanvasesInDrawOrder() {
    m_DrawOrder.assign(m_Canvases.begin(), m_Canvases.end());
    // Insertion sort: stable, and no allocation, for the handful of canvases there are.
    for (std::size_t i = 1; i < m_DrawOrder.size(); ++i) {
        Canvas* c = m_DrawOrder[i];
        std::size_t j = i;
        for (; j > 0 && m_DrawOrder[j - 1]->SortOrder() > c->SortOrder(); --j) {
            m_DrawOrder[j] = m_DrawOrder[j - 1];
        }
        m_DrawOrder[j] = c;
    }
    return m_DrawOrder;
}

GameObject* UiSystem::Raycast(const Vec2& pixels) {
    const std::vector<Canvas*>& order = CanvasesInDrawOrder();
    for (std::size_t i = order.size(); i-- > 0;) {
        Canvas* canvas = order[i];
        if (!canvas->IsRootCanvas()) {
            continue; // walked with the canvas above it
        }
        Hit hit;
        hit.testing = true;
        hit.point = canvas->ScreenToCanvas(pixels);
        Visit(canvas->GetGameObject(), UiLayout::CanvasFrame(*canvas), hit);
        if (hit.top) {
            return hit.top;
        }
    }
    return nullptr;
}

Selectable* UiSystem::SelectableAt(const Vec2& pixels) {
    return NearestSelectable(Raycast(pixels));
}

void UiSystem::UpdateLayout() {
    for (Canvas* canvas : CanvasesInDrawOrder()) {
        if (canvas->IsRootCanvas()) {
            Hit layoutOnly;
            Visit(canvas->GetGameObject(), UiLayout::CanvasFrame(*canvas), layoutOnly);
        }
    }
}

Selectable* UiSystem::Pressed() const {
    return m_Pressed.Get();
}
Selectable* UiSystem::Selected() const {
    return m_Selected.Get();
}

// [SECTION] Pointer events

void UiSystem::ProcessInput() {
    InputState& input = m_App->Input();
    Vec2 pointer = input.PointerPosition();
    // Hit-testing only when the pointer does something (or the canvases changed): a still
    // pointer with no press nor release over the same canvases keeps what it hovered. A held
    // press that took no widget (a finger steering) is hit-tested again when it lifts.
    const bool steering = m_Pressing && !m_Pressed.Get() && !m_DragScroll.Get();
    const bool event = input.PointerDown() || input.PointerUp() || (pointer != m_HitPointer && !steering) ||
                       (m_Pressing && !input.PointerHeld()) || m_HitStale;
    GameObject* hitObject = nullptr;
    Selectable* under = m_Hovered.Get();
    if (event) {
        m_HitPointer = pointer;
        m_HitStale = false;
        hitObject = Raycast(pointer);
        m_PointerOverUi = hitObject != nullptr;
        under = NearestSelectable(hitObject);
        SetHovered(under);
    }

    if (input.PointerDown()) {
        if (m_Pressing) {
            EndPress(nullptr); // the release was missed: no click
        }
        BeginPress(pointer, hitObject, under);
    }
    if (m_Pressing) {
        Drag(pointer);
        if (input.PointerUp() || !input.PointerHeld()) {
            EndPress(under);
        }
    }
    RefreshTouched();
}

void UiSystem::Touch(Selectable* selectable) {
    if (!selectable) {
        return;
    }
    for (int i = 0; i < m_TouchedCount; ++i) {
        if (m_Touched[i].Get() == selectable) {
            return;
        }
    }
    if (m_TouchedCount == kMaxTouched) {
        RefreshTouched();
    }
    m_Touched[m_TouchedCount++].Reset(selectable);
}

void UiSystem::RefreshTouched() {
    int count = m_TouchedCount;
    m_TouchedCount = 0;
    for (int i = 0; i < count; ++i) {
        if (Selectable* s = m_Touched[i].Get()) {
            m_Touched[i].Reset();
            s->Refresh(false);
        }
    }
}

void UiSystem::SetHovered(Selectable* selectable) {
    Selectable* previous = m_Hovered.Get();
    if (previous == selectable) {
        return;
    }
    m_Hovered.Reset(selectable);
    if (previous) {
        previous->SetPointerInside(false);
        Touch(previous);
    }
    if (selectable) {
        selectable->SetPointerInside(true);
        Touch(selectable);
    }
}

void UiSystem::BeginPress(const Vec2& pixels, GameObject* hitObject, Selectable* target) {
    if (target && !target->Interactable()) {
        target = nullptr;
    }
    m_Pressing = true;
    m_Dragging = false;
    m_PressPosition = pixels;
    m_LastPointer = pixels;
    m_DragScroll.Reset(NearestScrollRect(hitObject));
    Selectable* previous = m_Selected.Get();
    if (previous && previous != target) {
        previous->Deselect();
        Touch(previous);
    }
    m_Selected.Reset(target);
    m_Pressed.Reset(target);
    if (target) {
        target->BeginPress();
        Touch(target);
    }
}

void UiSystem::Drag(const Vec2& pixels) {
    ScrollRect* scroll = m_DragScroll.Get();
    if (!scroll || !scroll->IsActiveAndEnabled() || !scroll->Content()) {
        return; // nothing to move; the press stays a press
    }
    if (!m_Dragging) {
        if (glm::length(pixels - m_PressPosition) < m_DragThreshold) {
            return;
        }
        // A drag, not a press: the widget under it lets go and will not be clicked.
        m_Dragging = true;
        if (Selectable* pressed = m_Pressed.Get()) {
            m_Pressed.Reset();
            pressed->EndPress();
            Touch(pressed);
        }
    }
    float scaleFactor = 1.0f;
    UiLayout::FrameOf(scroll->GetGameObject(), &scaleFactor);
    scroll->ScrollBy((pixels - m_LastPointer) / scaleFactor);
    m_LastPointer = pixels;
}

void UiSystem::EndPress(Selectable* under) {
    Selectable* pressed = m_Pressed.Get();
    m_Pressing = false;
    m_Dragging = false;
    m_Pressed.Reset();
    m_DragScroll.Reset();
    if (!pressed) {
        return;
    }
    pressed->EndPress();
    Touch(pressed);
    if (pressed == under && pressed->IsActiveAndEnabled() && pressed->Interactable()) {
        RefreshTouched(); // released shows before whatever the click does
        pressed->OnPointerClick();
    }
}

// [SECTION] For tests and the autopilot

Selectable* UiSystem::FindSelectable(Scene& scene, std::string_view name) {
    static std::vector<Selectable*> found; // reused; the engine is single-threaded
    found.clear();
    scene.FindObjectsOfType<Selectable>(found, true);
    Selectable* inactive = nullptr;
    for (Selectable* s : found) {
        if (s->GetGameObject().Name() != name) {
            continue;
        }
        if (s->GetGameObject().ActiveInHierarchy()) {
            found.clear();
            return s;
        }
        if (!inactive) {
            inactive = s;
        }
    }
    found.clear();
    return inactive;
}

Button* UiSystem::FindButton(Scene& scene, std::string_view name) {
    return dynamic_cast<Button*>(FindSelectable(scene, name));
}

Toggle* UiSystem::FindToggle(Scene& scene, std::string_view name) {
    return dynamic_cast<Toggle*>(FindSelectable(scene, name));
}

Vec2 UiSystem::ScreenCenter(const Selectable& selectable) {
    float scaleFactor = 1.0f;
    UiFrame frame = UiLayout::FrameOf(selectable.GetGameObject(), &scaleFactor);
    return UiLayout::ToScreen(selectable.App(), frame.CanvasRect(), scaleFactor).Center();
}

bool UiSystem::CanClick(const Selectable& selectable) {
    if (!selectable.IsActiveAndEnabled() || !selectable.Interactable() ||
        !CanvasGroup::AllowsInteraction(selectable.GetGameObject())) {
        return false;
    }
    return selectable.App().Ui().SelectableAt(ScreenCenter(selectable)) == &selectable;
}

// [SECTION] Kept up to date by the widgets

void UiSystem::RegisterCanvas(Canvas* canvas) {
    if (std::find(m_Canvases.begin(), m_Canvases.end(), canvas) == m_Canvases.end()) {
        m_Canvases.push_back(canvas);
        m_HitStale = true;
    }
}

void UiSystem::UnregisterCanvas(Canvas* canvas) {
    m_Canvases.erase(std::remove(m_Canvases.begin(), m_Canvases.end(), canvas), m_Canvases.end());
    m_HitStale = true;
}

void UiSystem::Forget(Selectable* selectable) {
    if (m_Hovered.Get() == selectable) {
        m_Hovered.Reset();
        m_HitStale = true; // what lies under the pointer now is found again
    }
    if (m_Pressed.Get() == selectable) {
        m_Pressed.Reset();
    }
    if (m_Selected.Get() == selectable) {
        m_Selected.Reset();
    }
}

} // namespace engine
