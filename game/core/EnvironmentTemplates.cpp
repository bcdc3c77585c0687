#include "game/core/EnvironmentTemplates.h"

#include "engine/app/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameLayers.h"
#include "game/data/GameContent.h"

#include <memory>

namespace drenchwick {
namespace {

engine::GameObject* BuildEnvironment(engine::Scene& scene, const EnvironmentTuning& env) {
    engine::GameObject* root = scene.CreateGameObject(env.name);

    engine::GameObject* ground = scene.CreateGameObject("Ground", &root->GetTransform());
    ground->SetLayer(GameLayers::Ground);
    auto* floor = ground->AddComponent<engine::BoxCollider>();
    floor->SetSize(engine::Vec3(env.groundSize, 1.0f, env.groundSize));
    floor->SetCenter(engine::Vec3(0.0f, -0.5f, 0.0f)); // its top is the plane y = 0
    auto* groundRenderer = ground->AddComponent<engine::MeshRenderer>();
    groundRenderer->SetMesh("ground");
    auto groundMaterial = std::make_shared<engine::Material>("ground");
    groundMaterial->SetColor(env.groundColor);
    groundMaterial->SetFloat("_size", env.groundSize);
    groundRenderer->SetSharedMaterial(groundMaterial);

    for (const EnvironmentTuning::Prop& p : env.props) {
        engine::GameObject* prop = scene.CreateGameObject(p.mesh, &root->GetTransform());
        prop->SetLayer(GameLayers::Obstacle);
        prop->GetTransform().SetLocalPosition(engine::Vec3(p.position.x, 0.0f, p.position.y));
        prop->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, p.rotation, 0.0f));
        auto* box = prop->AddComponent<engine::BoxCollider>();
        box->SetSize(engine::Vec3(p.size.x, p.height, p.size.y));
        box->SetCenter(engine::Vec3(0.0f, p.height * 0.5f, 0.0f));
        auto* renderer = prop->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(p.mesh);
        auto material = std::make_shared<engine::Material>(p.mesh);
        material->SetFloat("_width", p.size.x);
        material->SetFloat("_depth", p.size.y);
        material->SetFloat("_height", p.height);
        renderer->SetSharedMaterial(material);
    }
    return root;
}

} // namespace

void EnvironmentTemplates::Register(engine::Application& app, const GameContent& content) {
    for (const auto& [name, tuning] : content.environments) {
        const EnvironmentTuning env = tuning;
        app.Resources().RegisterTemplate(name, [env](engine::Scene& s) { return BuildEnvironment(s, env); });
    }
}

} // namespace drenchwick
