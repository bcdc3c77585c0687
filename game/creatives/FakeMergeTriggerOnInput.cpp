/*
 * Gathers the targets afresh at each press, from the colliders around the merge point, or around
 * this object if none is set.
 */
#include "game/creatives/FakeMergeTriggerOnInput.h"

#include "engine/app/Application.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace drenchwick {

void FakeMergeTriggerOnInput::InputPressed() {
    const engine::Vec3 at = MergePosition() ? MergePosition()->Position() : GetTransform().Position();
    std::vector<engine::Collider*> found;
    App().Physics().OverlapSphere(at, m_Radius, m_TargetLayer, found);
    std::vector<engine::Transform*> targets;
    for (engine::Collider* c : found) {
        // The object carrying the collider is what flies, not its parent.
        targets.push_back(&c->GetTransform());
    }
    BeginMerge(targets, Result());
}

} // namespace drenchwick
