/*
 * Builds the normal game scene and then adds staged moments to it, each set off by its own key.
 * Register has to run before the scene is built, because Build loads the merge effect that
 * Register files under kMergeFX. Build takes its bearings from the player: spots parented to him
 * move and turn with him, while props placed from his starting position are set once in the world.
 * Enemy kinds are looked up by name in the content, with a fallback, and both merges share one
 * effect template.
 */
#include "game/creatives/CaptureScene.h"

#include "engine/app/Application.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "game/core/GameAssets.h"
#include "game/core/GameLayers.h"
#include "game/core/GameScene.h"
#include "game/creatives/EnemyCivilian_Creative.h"
#include "game/creatives/FakeKnockback.h"
#include "game/creatives/FakeMergePresetOnInput.h"
#include "game/creatives/FakeMergeTriggerOnInput.h"
#include "game/creatives/ShakeOnInput.h"
#include "game/creatives/SpawnOnInput.h"
#include "game/data/GameContent.h"
#include "game/player/Player.h"
#include "game/utils/CameraFeedbacks.h"
#include "game/utils/ParticlePoolObject.h"
#include "game/utils/TemplateNames.h"

#include <memory>

namespace drenchwick {
namespace {

// The keys of the set-up; none of them is one the game itself listens to.
constexpr engine::Key kShakeKey = engine::Key::K;
constexpr engine::Key kSpawnKey = engine::Key::E;
constexpr engine::Key kKnockbackKey = engine::Key::B;
constexpr engine::Key kPresetMergeKey = engine::Key::M;
constexpr engine::Key kTriggerMergeKey = engine::Key::N;

// An enemy template of the content by name, or the first one there is.
engine::Template EnemyTemplate(engine::Application& app, const GameContent& content,
                               const std::string& name) {
    // Both the content's list and the registered templates must know the name. A name that fails
    // either check gets the first enemy listed, so the key still has something to produce; with no
    // enemies listed the result is an empty template.
    if (content.enemies.count(name) && app.Resources().HasTemplate(name)) {
        return app.Resources().LoadTemplate(name);
    }
    return content.enemies.empty() ? engine::Template()
                                   : app.Resources().LoadTemplate(content.enemies.begin()->first);
}

// The mesh goes on a child, so `scale` sizes the look without touching the root. Each call makes
// its own material, so one object's colour does not spread to another.
engine::MeshRenderer* AddLook(engine::Scene& s, engine::GameObject* root, const char* mesh,
                              const glm::vec4& color, float scale) {
    engine::GameObject* model = s.CreateGameObject("Model", &root->GetTransform());
    model->GetTransform().SetLocalScale(engine::Vec3(scale));
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    auto material = std::make_shared<engine::Material>(mesh);
    material->SetColor(color);
    renderer->SetSharedMaterial(material);
    return renderer;
}

engine::GameObject* BuildMergeFX(engine::Scene& s) {
    engine::GameObject* root = s.CreateGameObject(CaptureScene::kMergeFX);
    root->AddComponent<ParticlePoolObject>();
    engine::ParticleSettings p;
    p.duration = 0.3f;
    p.looping = false;
    p.startLifetimeMin = 0.5f;
    p.startLifetimeMax = 1.0f;
    p.startSpeedMin = 3.0f;
    p.startSpeedMax = 7.0f;
    p.startSizeMin = 0.25f;
    p.startSizeMax = 0.5f;
    // Below zero, so the particles drift up instead of falling.
    p.gravityModifier = -0.2f;
    // 200 a second over the 0.3 seconds of emission gives 60 particles, exactly maxParticles;
    // raising the rate alone would run into that cap.
    p.emissionRate = 200.0f;
    p.maxParticles = 60;
    p.shapeRadius = 0.8f;
    p.color = glm::vec4(1.0f, 0.55f, 0.15f, 0.95f);
    root->AddComponent<engine::ParticleSystem>(p);
    return root;
}

} // namespace

// Plain texts, not built from the key constants or the offsets in Build: a changed key, distance
// or enemy name has to be changed here too. The 1 has no constant above, since
// EnemyCivilian_Creative reads that key itself.
std::vector<std::string> CaptureScene::KeyLines() {
    return {
        "K: the camera's shield-break shake",
        "E: a Firespire appears five steps ahead of the firefighter",
        "B: the firefighter is knocked back",
        "M: the three flames by the start fly together into a Firespire_Brute",
        "N: the enemies within 4 of the spot ahead of the firefighter merge into a Firespire_Boss",
        "1: the civilian by the start runs away from the firefighter",
    };
}

int CaptureScene::Register(engine::Application& app, const GameContent& content) {
    app.Resources().RegisterTemplate(kMergeFX, [](engine::Scene& s) { return BuildMergeFX(s); });
    // The lambda keeps a pointer, so Build reads the caller's content whenever the scene is built,
    // not a copy made now.
    const GameContent* c = &content;
    return app.RegisterScene(kName, [c](engine::Scene& scene) { Build(scene, *c); });
}

void CaptureScene::Build(engine::Scene& scene, const GameContent& content) {
    // Has to come first: the player and the camera feedbacks looked up below are expected from the
    // game's own scene. Without a player the scene stays as the game built it.
    GameScene::Build(scene, content);
    engine::Application& app = scene.App();
    GameAssets assets = GameAssets::From(app.Resources());
    Player* player = scene.FindObjectOfType<Player>(true);
    if (!player) {
        return;
    }
    engine::Transform& playerTransform = player->GetTransform();
    const engine::Vec3 start = playerTransform.Position();
    const engine::Template mergeFX = app.Resources().LoadTemplate(kMergeFX);

    auto* shake = scene.CreateGameObject("CaptureShake")->AddComponent<ShakeOnInput>();
    shake->m_ShakeKey = kShakeKey;
    shake->m_CameraFeedbacks = scene.FindObjectOfType<CameraFeedbacks>(true);

    // As a child of the player at local z 5, the spot stays ahead of him wherever he walks or
    // turns.
    engine::GameObject* spawnSpot = scene.CreateGameObject("CaptureSpawn", &playerTransform);
    spawnSpot->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, 5.0f));
    auto* spawn = spawnSpot->AddComponent<SpawnOnInput>();
    spawn->m_SpawnKey = kSpawnKey;
    spawn->m_TemplateToSpawn = EnemyTemplate(app, content, "Firespire");

    // Sits on the player's own object because FakeKnockback slides the transform it is attached
    // to.
    player->GetGameObject().AddComponent<FakeKnockback>()->m_KeyToPress = kKnockbackKey;

    // Three still flames around a spot ahead of the start: props, not enemies.
    engine::GameObject* presetPoint = scene.CreateGameObject("CaptureMergePoint");
    // Fixed in the world, so the flames wait here while the player moves. From a start at the
    // origin the point is (0, 0, 7) and the flames stand at (-2.5, 0, 7), (2.5, 0, 7) and (0, 0,
    // 9.5).
    presetPoint->GetTransform().SetPosition(start + engine::Vec3(0.0f, 0.0f, 7.0f));
    auto* preset = presetPoint->AddComponent<FakeMergePresetOnInput>();
    preset->m_MergeKey = kPresetMergeKey;
    preset->m_MergePosition = &presetPoint->GetTransform();
    preset->m_MergeFX = mergeFX;
    preset->m_Result = EnemyTemplate(app, content, "Firespire_Brute");
    preset->m_TimeToMerge = 0.7f;
    preset->m_TimeToGrowResult = 0.5f;
    preset->m_LerpToMoveTargets = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    for (const engine::Vec3& offset :
         {engine::Vec3(-2.5f, 0.0f, 0.0f), engine::Vec3(2.5f, 0.0f, 0.0f), engine::Vec3(0.0f, 0.0f, 2.5f)}) {
        engine::GameObject* flame = scene.CreateGameObject("CaptureMergeTarget");
        flame->GetTransform().SetPosition(presetPoint->GetTransform().Position() + offset);
        AddLook(scene, flame, "fire", glm::vec4(1.0f, 0.45f, 0.1f, 1.0f), 0.8f);
        preset->m_Targets.push_back(&flame->GetTransform());
    }

    engine::GameObject* triggerPoint = scene.CreateGameObject("CaptureTriggerMergePoint", &playerTransform);
    // Centre and radius are both 4, so with an unscaled player the sphere reaches from the player
    // himself to 8 ahead of him. FakeMerge reads the point once as a merge begins, so walking on
    // does not drag a running merge along.
    triggerPoint->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 0.0f, 4.0f));
    auto* trigger = triggerPoint->AddComponent<FakeMergeTriggerOnInput>();
    trigger->m_MergeKey = kTriggerMergeKey;
    trigger->m_MergePosition = &triggerPoint->GetTransform();
    trigger->m_MergeFX = mergeFX;
    trigger->m_Result = EnemyTemplate(app, content, "Firespire_Boss");
    trigger->m_Radius = 4.0f;
    trigger->m_TargetLayer = engine::LayerMask::Of(GameLayers::Enemy);
    trigger->m_TimeToMerge = 0.6f;
    trigger->m_TimeToGrowResult = 0.6f;

    engine::GameObject* civilian = scene.CreateGameObject("CaptureCivilian");
    // On the enemy layer the civilian is also a target for the merge on N. With the player still
    // at the start and facing +z, it stands about 3.6 from the merge point, within the radius of
    // 4.
    civilian->SetLayer(GameLayers::Enemy);
    civilian->GetTransform().SetPosition(start + engine::Vec3(3.0f, 0.0f, 2.0f));
    auto* body = civilian->AddComponent<engine::Rigidbody>();
    // Physics may neither lift, drop nor tip the body; EnemyCivilian_Creative turns it through the
    // transform instead.
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                         engine::RigidbodyConstraints::FreezeRotation);
    civilian->AddComponent<engine::SphereCollider>(0.4f);
    auto* runner = civilian->AddComponent<EnemyCivilian_Creative>();
    runner->m_MaxLife = 30.0f;
    runner->m_GamePaused = assets.gamePaused;
    runner->m_FloatingText = app.Resources().LoadTemplate(TemplateNames::kFloatingText);
    runner->m_ModelRenderer = AddLook(scene, civilian, "civilian", glm::vec4(0.95f, 0.55f, 0.2f, 1.0f), 1.0f);
    engine::GameObject* center = scene.CreateGameObject("Center", &civilian->GetTransform());
    center->GetTransform().SetLocalPosition(engine::Vec3(0.0f, 0.6f, 0.0f));
    runner->m_Center = &center->GetTransform();
}

} // namespace drenchwick
