/*
 * Builds the firefighter as a hierarchy: the model under the given root, a pose object under the
 * model, and the body parts under the pose. The animator and rig sit on the model, and the rig is
 * handed the transforms it will turn. The caller gets the model, rig and renderers back as plain
 * pointers.
 */
#include "game/character/FirefighterModel.h"

#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/character/FirefighterRig.h"

namespace drenchwick {

FirefighterModel FirefighterModel::Build(engine::Scene& scene, engine::GameObject& root,
                                         const std::shared_ptr<engine::Material>& material) {
    FirefighterModel out;
    out.model = scene.CreateGameObject("Model", &root.GetTransform());
    auto* animator = out.model->AddComponent<engine::Animator>();
    // A separate level for falling, crouching and hopping, so those movements leave the model's
    // own rotation free for aiming.
    engine::GameObject* pose = scene.CreateGameObject("Pose", &out.model->GetTransform());
    // Positions are local to the parent. Each part made here also lands in the renderer list, so a
    // part created any other way would be absent from it.
    auto part = [&](const char* name, engine::GameObject* parent, const char* mesh, const engine::Vec3& at) {
        engine::GameObject* o = scene.CreateGameObject(name, &parent->GetTransform());
        o->GetTransform().SetLocalPosition(at);
        auto* renderer = o->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(mesh);
        renderer->SetSharedMaterial(material);
        out.renderers.push_back(renderer);
        return o;
    };
    part("Torso", pose, "firefighter_torso", engine::Vec3(0.0f));
    // Left and right limbs share a mesh and differ only in the sign of x.
    engine::GameObject* legLeft = part("LegLeft", pose, "firefighter_leg", engine::Vec3(-0.14f, 0.68f, 0.0f));
    engine::GameObject* legRight =
        part("LegRight", pose, "firefighter_leg", engine::Vec3(0.14f, 0.68f, 0.0f));
    engine::GameObject* armLeft =
        part("ArmLeft", pose, "firefighter_arm", engine::Vec3(-0.36f, 1.24f, 0.02f));
    engine::GameObject* armRight =
        part("ArmRight", pose, "firefighter_arm", engine::Vec3(0.36f, 1.24f, 0.02f));
    // Held in the right hand along the arm, so it points where the arms point.
    engine::GameObject* nozzle =
        part("Nozzle", armRight, "firefighter_nozzle", engine::Vec3(-0.1f, -0.5f, 0.0f));
    // Turns the nozzle's +z to the arm's -y, the way the arm hangs.
    nozzle->GetTransform().SetLocalEulerAngles(engine::Vec3(90.0f, 0.0f, 0.0f));

    out.rig = out.model->AddComponent<FirefighterRig>();
    // The rig reads its parameters and triggers from this animator, so whatever drives the
    // character must write to the same one.
    out.rig->m_Animator = animator;
    out.rig->m_Pose = &pose->GetTransform();
    out.rig->m_LegLeft = &legLeft->GetTransform();
    out.rig->m_LegRight = &legRight->GetTransform();
    out.rig->m_ArmLeft = &armLeft->GetTransform();
    out.rig->m_ArmRight = &armRight->GetTransform();
    return out;
}

} // namespace drenchwick
