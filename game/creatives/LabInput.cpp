/*
 * Turns a pointer press into one call on the controller: a ray from the main camera looks for an
 * item, and whether that item already lies on a plate decides between RemoveItem and InsertItem.
 */
#include "game/creatives/LabInput.h"

#include "engine/app/Application.h"
#include "engine/input/InputState.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/creatives/LabController.h"
#include "game/creatives/LabItem.h"

namespace drenchwick {

void LabInput::Update() {
    if (!Input().PointerDown() || App().Ui().IsPointerOverUi() || !m_LabController) {
        return;
    }
    engine::Camera* camera = engine::Camera::Main(GetScene());
    if (!camera) {
        return;
    }
    const engine::Camera::Ray ray = camera->ScreenPointToRay(Input().PointerPosition());
    engine::RaycastHit hit;
    if (!App().Physics().Raycast(ray.origin, ray.direction, m_RayLength, m_ItemLayer, hit, true)) {
        return;
    }
    // The hit is read only after Raycast returned true. The LabItem must sit on the same object as
    // the collider, which is how LabScene builds its items.
    auto* item = hit.collider->GetGameObject().GetComponent<LabItem>();
    if (!item) {
        return;
    }
    if (m_LabController->ResultPlatesContains(item)) {
        m_LabController->RemoveItem(item);
    } else {
        m_LabController->InsertItem(item);
    }
}

} // namespace drenchwick
