/*
 * Builds three effect objects in code and registers a builder for each under the name constant
 * other code loads it by. Each builder takes a scene, creates a root object, attaches its
 * components and children, and returns the root. The scorch mark is a mesh with a material of its
 * own, while the two smoke and fire effects are one-shot particle emitters whose root carries a
 * ParticlePoolObject. Register has to run on an application before these names can be resolved
 * there.
 */
#include "game/effects/EffectTemplates.h"

#include "engine/app/Application.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameAssets.h"
#include "game/effects/EffectFloorBurned.h"
#include "game/utils/ParticlePoolObject.h"

#include <memory>

namespace drenchwick {
namespace {

engine::GameObject* BuildBurnedFloor(engine::Scene& s) {
    engine::GameObject* root = s.CreateGameObject(EffectTemplates::kBurnedFloor);
    auto* mark = root->AddComponent<EffectFloorBurned>();
    mark->m_DelayToDecay = 6.0f;
    mark->m_DecayFactor = 0.25f; // four seconds to fade out
    mark->m_GamePaused = GameAssets::From(s.App().Resources()).gamePaused;
    // The mark is laid down turned a quarter about x, as a decal lies; its disc lies flat in
    // the ground's plane, so it turns back by as much.
    engine::GameObject* disc = s.CreateGameObject("Mesh", &root->GetTransform());
    disc->GetTransform().SetLocalEulerAngles(engine::Vec3(-90.0f, 0.0f, 0.0f));
    disc->GetTransform().SetLocalScale(engine::Vec3(1.4f));
    auto* renderer = disc->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh("scorch");
    auto material = std::make_shared<engine::Material>("scorch");
    material->SetColor(glm::vec4(0.16f, 0.11f, 0.08f, 1.0f));
    // The property name comes from EffectFloorBurned, so the builder and the component work on the
    // same value. The mark starts fully opaque.
    material->SetFloat(EffectFloorBurned::c_Alpha, 1.0f);
    renderer->SetSharedMaterial(material);
    return root;
}

engine::GameObject* BuildTrailSmoke(engine::Scene& s) {
    engine::GameObject* root = s.CreateGameObject(EffectTemplates::kTrailSmoke);
    root->AddComponent<ParticlePoolObject>(); // parked once the smoke has cleared
    engine::ParticleSettings smoke;
    smoke.duration = 0.3f;
    smoke.looping = false;
    smoke.startLifetimeMin = 0.8f;
    smoke.startLifetimeMax = 1.4f;
    smoke.startSpeedMin = 0.3f;
    smoke.startSpeedMax = 0.8f;
    smoke.startSizeMin = 0.3f;
    smoke.startSizeMax = 0.6f;
    smoke.gravityModifier = -0.08f; // it drifts up
    smoke.emissionRate = 30.0f;
    smoke.maxParticles = 12;
    smoke.shapeRadius = 0.4f;
    smoke.color = glm::vec4(0.35f, 0.33f, 0.32f, 0.55f);
    root->AddComponent<engine::ParticleSystem>(smoke);
    return root;
}

engine::GameObject* BuildBombBlast(engine::Scene& s) {
    engine::GameObject* root = s.CreateGameObject(EffectTemplates::kBombBlast);
    root->AddComponent<ParticlePoolObject>();
    engine::ParticleSettings fire;
    fire.duration = 0.15f;
    fire.looping = false;
    fire.startLifetimeMin = 0.35f;
    fire.startLifetimeMax = 0.7f;
    fire.startSpeedMin = 3.0f;
    fire.startSpeedMax = 6.5f;
    fire.startSizeMin = 0.3f;
    fire.startSizeMax = 0.7f;
    fire.gravityModifier = -0.1f;
    fire.emissionRate = 300.0f;
    fire.maxParticles = 48;
    fire.shapeRadius = 0.5f;
    fire.color = glm::vec4(1.0f, 0.5f, 0.1f, 0.95f);
    root->AddComponent<engine::ParticleSystem>(fire);
    engine::GameObject* smokeObject = s.CreateGameObject("Smoke", &root->GetTransform());
    // Starts as a copy of the fire, so looping, gravity and shape radius carry over unchanged.
    // Changing those three above changes the smoke as well.
    engine::ParticleSettings smoke = fire;
    smoke.duration = 0.25f;
    smoke.startLifetimeMin = 0.8f;
    smoke.startLifetimeMax = 1.3f;
    smoke.startSpeedMin = 1.0f;
    smoke.startSpeedMax = 2.5f;
    smoke.startSizeMin = 0.5f;
    smoke.startSizeMax = 0.9f;
    smoke.emissionRate = 80.0f;
    smoke.maxParticles = 20;
    smoke.color = glm::vec4(0.25f, 0.22f, 0.2f, 0.6f);
    smokeObject->AddComponent<engine::ParticleSystem>(smoke);
    return root;
}

} // namespace

void EffectTemplates::Register(engine::Application& app) {
    engine::ResourceStore& resources = app.Resources();
    // The lambdas capture nothing, so they stay valid however long the store keeps them.
    resources.RegisterTemplate(kBurnedFloor, [](engine::Scene& s) { return BuildBurnedFloor(s); });
    resources.RegisterTemplate(kTrailSmoke, [](engine::Scene& s) { return BuildTrailSmoke(s); });
    resources.RegisterTemplate(kBombBlast, [](engine::Scene& s) { return BuildBombBlast(s); });
}

} // namespace drenchwick
