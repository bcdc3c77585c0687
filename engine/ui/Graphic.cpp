/*
 * Works out a graphic's rect in pixels: UiLayout gives the object's frame in canvas units along
 * with the scale that ToScreen then applies.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Rect Graphic::ScreenRect() const {
    float scaleFactor = 1.0f;
    UiFrame frame = UiLayout::FrameOf(GetGameObject(), &scaleFactor);
    return UiLayout::ToScreen(App(), frame.CanvasRect(), scaleFactor);
}

} // namespace engine
