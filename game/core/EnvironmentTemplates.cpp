/*
 * Builds a stage's surroundings from tuning data: a ground slab, solid props, and buildings with
 * their fires and civilians. Register stores one builder per environment name; BuildEnvironment
 * then makes the root, the ground and the props, and calls BuildBuilding for each house. All of it
 * hangs below that root at local positions, with the second number of a tuned position or size
 * used along z. The builders keep a pointer to the GameContent, which must therefore outlive the
 * registered templates.
 */
#include "game/core/EnvironmentTemplates.h"

#include "engine/app/Application.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/civilians/CivilianBase.h"
#include "game/core/GameAssets.h"
#include "game/core/GameLayers.h"
#include "game/data/GameContent.h"
#include "game/enemies/EnemyBuilding.h"
#include "game/enemies/EnemyBuildingFire.h"
#include "game/enemies/EnemyContentLoader.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/upgrades/UpgradeDataBase.h"

#include <memory>

namespace drenchwick {
namespace {

engine::ParticleSystem* AddFlames(engine::GameObject& fire) {
    engine::ParticleSettings flames;
    flames.startLifetimeMin = 0.5f;
    flames.startLifetimeMax = 0.9f;
    flames.startSpeedMin = 0.5f;
    flames.startSpeedMax = 1.2f;
    flames.startSizeMin = 0.35f;
    flames.startSizeMax = 0.7f;
    flames.gravityModifier = -0.25f; // flames rise
    // With lives of at most 0.9 seconds, about 22 flames are alive at once, well under the cap of
    // 40.
    flames.emissionRate = 24.0f;
    flames.maxParticles = 40;
    flames.shapeRadius = 0.4f;
    flames.color = glm::vec4(1.0f, 0.55f, 0.1f, 0.9f);
    return fire.AddComponent<engine::ParticleSystem>(flames);
}

// Makes the house first, since the fires and civilians are parented to it and entered in its
// lists.
void BuildBuilding(engine::Scene& scene, engine::GameObject* environment,
                   const EnvironmentTuning::Building& b, const GameContent& content) {
    GameAssets assets = GameAssets::From(scene.App().Resources());
    engine::GameObject* root = scene.CreateGameObject("Building", &environment->GetTransform());
    root->SetLayer(GameLayers::Obstacle);
    root->GetTransform().SetLocalPosition(engine::Vec3(b.position.x, 0.0f, b.position.y));
    root->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, b.rotation, 0.0f));
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetSize(engine::Vec3(b.size.x, b.height, b.size.y));
    // Lifted by half the height so that the box stands on the ground: a height of 6 puts the
    // centre at 3 and the box from 0 to 6.
    box->SetCenter(engine::Vec3(0.0f, b.height * 0.5f, 0.0f));
    auto* house = root->AddComponent<engine::MeshRenderer>();
    house->SetMesh("building");
    auto houseMaterial = std::make_shared<engine::Material>("building");
    houseMaterial->SetColor(glm::vec4(0.75f, 0.62f, 0.5f, 1.0f));
    // The material gets the same width, depth and height as the box collider; keep them equal, or
    // the drawn house and the solid one may differ.
    houseMaterial->SetFloat("_width", b.size.x);
    houseMaterial->SetFloat("_depth", b.size.y);
    houseMaterial->SetFloat("_height", b.height);
    house->SetSharedMaterial(houseMaterial);

    auto* building = root->AddComponent<EnemyBuilding>();
    building->m_CurrentStageNumber = assets.currentStageNumber;
    building->m_HouseMeshesToBurn = {house};
    // This is the very material the house is drawn with. It is made anew for each building, so a
    // change to it does not touch the other houses.
    building->m_HouseBurnMaterial = houseMaterial;
    building->m_TimeToShowMarker = b.markerTime;
    // Matches upgrades by exact name, in the order the building lists them. A name with no match
    // in allRun adds nothing, and a name listed twice is added twice.
    for (const std::string& name : b.upgrades) {
        for (UpgradeDataBase* u : content.upgrades.allRun) {
            if (u->Name() == name) {
                building->m_UpgradesAvailable.push_back(u);
            }
        }
    }

    auto tuning = content.enemies.find(EnemyContentLoader::kBuildingFire);
    // Without tuning for the building fire the loop never runs, and the building gets no fires.
    for (std::size_t i = 0; tuning != content.enemies.end() && i < b.fires.size(); ++i) {
        engine::GameObject* fire =
            scene.CreateGameObject(EnemyContentLoader::kBuildingFire, &root->GetTransform());
        fire->GetTransform().SetLocalPosition(engine::Vec3(b.fires[i].x, 0.0f, b.fires[i].y));
        // AddEnemyParts puts the enemy's components on the fire; only an EnemyBuildingFire can go
        // into the building's list, hence the cast.
        auto* enemy = dynamic_cast<EnemyBuildingFire*>(
            EnemyTemplates::AddEnemyParts(scene, fire, tuning->second, content));
        if (!enemy) {
            continue;
        }
        // Kinematic, so that gravity and collisions do not move the fire from its place. This
        // counts on AddEnemyParts having added the Rigidbody.
        fire->GetComponent<engine::Rigidbody>()->SetKinematic(true);
        enemy->m_Fire = {AddFlames(*fire)};
        building->m_BuildingFires.push_back(enemy);
    }

    for (int i = 0; i < b.civilians; ++i) {
        engine::GameObject* person = scene.CreateGameObject("Civilian", &root->GetTransform());
        // Spreads the civilians in a row 0.9 apart, centred on the house: three stand at -0.9, 0
        // and 0.9, two at -0.45 and 0.45.
        float side = (static_cast<float>(i) - (b.civilians - 1) * 0.5f) * 0.9f;
        // Places them 1.2 units out from the wall on the negative z side: a depth of 4 gives z =
        // -2 - 1.2 = -3.2.
        person->GetTransform().SetLocalPosition(engine::Vec3(side, 0.0f, -b.size.y * 0.5f - 1.2f));
        person->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, 180.0f, 0.0f));
        auto* renderer = person->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh("civilian");
        auto material = std::make_shared<engine::Material>("civilian");
        material->SetColor(glm::vec4(0.3f, 0.45f, 0.85f, 1.0f));
        renderer->SetSharedMaterial(material);
        auto* civilian = person->AddComponent<CivilianBase>();
        civilian->m_Animator = person->AddComponent<engine::Animator>();
        person->SetActive(false); // they appear once the building is lit
        // The building keeps the inactive civilians in its list, so it can reach them later.
        building->m_Civilians.push_back(civilian);
    }
}

engine::GameObject* BuildEnvironment(engine::Scene& scene, const EnvironmentTuning& env,
                                     const GameContent& content) {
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
        // The prop's mesh name also serves as the name of its object and its material.
        engine::GameObject* prop = scene.CreateGameObject(p.mesh, &root->GetTransform());
        prop->SetLayer(GameLayers::Obstacle);
        prop->GetTransform().SetLocalPosition(engine::Vec3(p.position.x, 0.0f, p.position.y));
        prop->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, p.rotation, 0.0f));
        auto* box = prop->AddComponent<engine::BoxCollider>();
        box->SetSize(engine::Vec3(p.size.x, p.height, p.size.y));
        // As with the houses, half the height puts the foot of the box at y = 0.
        box->SetCenter(engine::Vec3(0.0f, p.height * 0.5f, 0.0f));
        auto* renderer = prop->AddComponent<engine::MeshRenderer>();
        renderer->SetMesh(p.mesh);
        auto material = std::make_shared<engine::Material>(p.mesh);
        material->SetFloat("_width", p.size.x);
        material->SetFloat("_depth", p.size.y);
        material->SetFloat("_height", p.height);
        renderer->SetSharedMaterial(material);
    }
    for (const EnvironmentTuning::Building& b : env.buildings) {
        BuildBuilding(scene, root, b, content);
    }
    return root;
}

} // namespace

void EnvironmentTemplates::Register(engine::Application& app, const GameContent& content) {
    const GameContent* c = &content;
    for (const auto& [name, tuning] : content.environments) {
        // The builder captures this copy, so later changes to the tuning map do not reach it;
        // changes to the rest of the content do, through the pointer.
        const EnvironmentTuning env = tuning;
        app.Resources().RegisterTemplate(name,
                                         [env, c](engine::Scene& s) { return BuildEnvironment(s, env, *c); });
    }
}

} // namespace drenchwick
