/*
 * Builds the pickups, the reward chest and their two particle effects, each registered under a
 * name. Register only stores the builders; each one makes its objects later, in the scene it is
 * given. The coin and the life pickup share BuildPickup and differ in class, speed, mesh and
 * colour, while the chest is put together in its own builder from the shared assets. The helpers
 * for look and trigger serve both kinds.
 */
#include "game/collectable/CollectableTemplates.h"

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/collectable/CollectableCoin.h"
#include "game/collectable/CollectableLife.h"
#include "game/collectable/RewardChest.h"
#include "game/core/GameAssets.h"
#include "game/core/GameLayers.h"
#include "game/utils/ParticlePoolObject.h"
#include "game/utils/TemplateNames.h"

#include <memory>

namespace drenchwick {
namespace {

// The mesh goes on a child object, so the look can spin or be animated while the root, with its
// trigger, stays still. Each call makes a new material, so a colour set here belongs to this one
// object.
engine::MeshRenderer* AddLook(engine::Scene& s, engine::GameObject* root, const char* mesh,
                              const glm::vec4& color) {
    engine::GameObject* model = s.CreateGameObject("Model", &root->GetTransform());
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    auto material = std::make_shared<engine::Material>(mesh);
    material->SetColor(color);
    renderer->SetSharedMaterial(material);
    return renderer;
}

// Pickups float one unit up; their trigger sits on the ground, where bodies are.
engine::SphereCollider* AddPickupTrigger(engine::GameObject* root, float radius, float height) {
    root->SetLayer(GameLayers::Pickup);
    // The centre is lowered by the height the root floats at: a root at y = 1 with height 1 has
    // its trigger centred at y = 0.
    auto* trigger = root->AddComponent<engine::SphereCollider>(radius, engine::Vec3(0.0f, -height, 0.0f));
    trigger->SetTrigger(true);
    return trigger;
}

// The sparkle and chime of a pickup reaching the player.
engine::GameObject* BuildCollectSparkle(engine::Scene& s) {
    engine::GameObject* root = s.CreateGameObject(CollectableTemplates::kCollectSparkle);
    root->AddComponent<ParticlePoolObject>(); // parked once the sparkle has died out
    engine::ParticleSettings settings;
    settings.duration = 0.1f;
    settings.looping = false;
    settings.startLifetimeMin = 0.25f;
    settings.startLifetimeMax = 0.5f;
    settings.startSpeedMin = 1.5f;
    settings.startSpeedMax = 3.0f;
    settings.startSizeMin = 0.06f;
    settings.startSizeMax = 0.12f;
    // At 80 a second for 0.1 seconds this makes about 8 sparkles, under the cap of 10.
    settings.emissionRate = 80.0f;
    settings.maxParticles = 10;
    settings.shapeRadius = 0.3f;
    settings.color = glm::vec4(1.0f, 0.9f, 0.4f, 1.0f);
    root->AddComponent<engine::ParticleSystem>(settings);
    root->AddComponent<engine::AudioSource>("pickup")->SetVolume(0.5f);
    return root;
}

// A tall golden burst where the chest is about to stand, so the player knows where to go.
engine::GameObject* BuildChestSpawnBurst(engine::Scene& s) {
    engine::GameObject* root = s.CreateGameObject(TemplateNames::kChestSpawnParticle);
    // Parks the burst once it has died out, at most 0.6 + 1.4 = 2 seconds after it starts.
    root->AddComponent<ParticlePoolObject>();
    engine::ParticleSettings settings;
    settings.duration = 0.6f;
    settings.looping = false;
    settings.startLifetimeMin = 0.8f;
    settings.startLifetimeMax = 1.4f;
    settings.startSpeedMin = 2.0f;
    settings.startSpeedMax = 4.5f;
    settings.startSizeMin = 0.2f;
    settings.startSizeMax = 0.4f;
    settings.gravityModifier = -0.3f; // rises like a beacon
    // Over 0.6 seconds this makes about 54 particles, just under the cap of 60.
    settings.emissionRate = 90.0f;
    settings.maxParticles = 60;
    settings.shapeRadius = 1.0f;
    settings.color = glm::vec4(1.0f, 0.85f, 0.3f, 0.9f);
    root->AddComponent<engine::ParticleSystem>(settings);
    return root;
}

// A dropped pickup: it spins, flies to the player when touched and sparkles on arrival.
template <class Pickup>
engine::GameObject* BuildPickup(engine::Scene& s, const char* name, float rotationSpeed, const char* look,
                                const glm::vec4& color) {
    engine::GameObject* root = s.CreateGameObject(name);
    // Pickup must have the fields of CollectablePickup, which are filled in below.
    auto* pickup = root->AddComponent<Pickup>();
    // Looked up by name when a pickup is built, not when its builder is registered.
    pickup->m_CollectParticle = s.App().Resources().LoadTemplate(CollectableTemplates::kCollectSparkle);
    // The height of 1 matches the one unit by which the droppers raise a pickup; change both
    // together, or the trigger leaves the ground.
    pickup->m_Collider = AddPickupTrigger(root, 0.8f, 1.0f);
    // Speed and look must both be set before Start runs, as Start passes the speed on to the look.
    pickup->m_RotationSpeed = rotationSpeed;
    pickup->m_Look = AddLook(s, root, look, color);
    return root;
}

} // namespace

// The builders capture nothing: they use constants and the scene they are given, so they can run
// long after this call.
void CollectableTemplates::Register(engine::Application& app, const GameContent&) {
    engine::ResourceStore& resources = app.Resources();
    resources.RegisterTemplate(kCollectSparkle, [](engine::Scene& s) { return BuildCollectSparkle(s); });
    resources.RegisterTemplate(TemplateNames::kChestSpawnParticle,
                               [](engine::Scene& s) { return BuildChestSpawnBurst(s); });
    resources.RegisterTemplate(kCoin, [](engine::Scene& s) {
        return BuildPickup<CollectableCoin>(s, kCoin, 180.0f, "coin", glm::vec4(1.0f, 0.8f, 0.1f, 1.0f));
    });
    resources.RegisterTemplate(kLifePickup, [](engine::Scene& s) {
        return BuildPickup<CollectableLife>(s, kLifePickup, 90.0f, "life_pickup",
                                            glm::vec4(0.9f, 0.15f, 0.25f, 1.0f));
    });
    resources.RegisterTemplate(kRewardChest, [](engine::Scene& s) {
        GameAssets assets = GameAssets::From(s.App().Resources());
        engine::GameObject* root = s.CreateGameObject(kRewardChest);
        // Height 0, because the chest stands on the ground. The returned trigger is not kept: the
        // chest blocks a second opening with its own flags, not by turning the trigger off.
        AddPickupTrigger(root, 1.4f, 0.0f);
        auto* chest = root->AddComponent<RewardChest>();
        chest->m_GamePaused = assets.gamePaused;
        chest->m_CurrentStageNumber = assets.currentStageNumber;
        chest->m_StageCollection = assets.stageCollection;
        // The Animator goes on the model child, where RewardChest::Start finds it by searching the
        // children.
        AddLook(s, root, "chest", glm::vec4(0.6f, 0.38f, 0.15f, 1.0f))
            ->GetGameObject()
            .AddComponent<engine::Animator>();
        return root;
    });
}

} // namespace drenchwick
