/*
 * Walks from an object up to the root and refuses at the first enabled group that refuses. The
 * object's own group counts, a disabled one is passed over, and with no group at all the answer is
 * yes.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/GameObject.h"

namespace engine {

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* group = t->Owner().GetComponent<CanvasGroup>();
        if (group && group->Enabled() && !group->BlocksRaycasts()) {
            return false;
        }
    }
    return true;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const CanvasGroup* group = t->Owner().GetComponent<CanvasGroup>();
        if (group && group->Enabled() && !group->Interactable()) {
            return false;
        }
    }
    return true;
}

} // namespace engine
