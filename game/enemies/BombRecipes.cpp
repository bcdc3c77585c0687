/*
 * Supplies the recipe for an enemy that carries a bomb. One step adds the EnemyBombElemental
 * component, another fits the root with the EnemyBomb, its fuse sparks and its countdown label,
 * and a third registers the blast template for that enemy's tuning. BlastName links the last two:
 * the blast is registered and loaded under the same derived name. When the countdown ends,
 * EnemyBomb takes an instance of that template from the pool.
 */
#include "game/enemies/BombRecipes.h"

#include "engine/app/Application.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/core/GameAssets.h"
#include "game/core/GameLayers.h"
#include "game/effects/EffectTemplates.h"
#include "game/enemies/EnemyBomb.h"
#include "game/enemies/EnemyBombElemental.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/EnemyProjectile.h"
#include "game/enemies/EnemyTuning.h"

#include <memory>

namespace drenchwick {
namespace {

// The blast: a volume that stands where the bomb was for a moment and burns the player once.
engine::GameObject* BuildBlast(engine::Scene& s, const EnemyTuning& t) {
    GameAssets assets = GameAssets::From(s.App().Resources());
    engine::GameObject* root = s.CreateGameObject(BombRecipes::BlastName(t.name));
    root->SetLayer(GameLayers::EnemyAttack);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                         engine::RigidbodyConstraints::FreezeRotation);
    // A trigger reports overlaps without pushing bodies apart, so the blast doesn't shove what it
    // touches. Its radius also sizes the model below.
    root->AddComponent<engine::SphereCollider>(t.bomb.explosionRadius)->SetTrigger(true);
    auto* damage = root->AddComponent<EnemyDamage>();
    damage->m_Damage = t.bomb.explosionDamage;
    damage->m_DamageInterval = 0.0f; // it hurts at the first touch, then it is gone
    damage->m_GamePaused = assets.gamePaused;
    damage->m_DamageBonus = assets.globalDamageBonus;
    auto* blast = root->AddComponent<EnemyProjectile>();
    // EnemyProjectile is used here without any speed, for its time limit: the blast's lifetime
    // from the tuning becomes m_MaxActiveTime.
    blast->m_TravelSpeed = 0.0f;
    blast->m_MaxActiveTime = t.bomb.explosionLifetime;
    blast->m_GamePaused = assets.gamePaused;

    engine::GameObject* model = s.CreateGameObject("Model", &root->GetTransform());
    float r = t.bomb.explosionRadius;
    // Width and depth follow the trigger's diameter, and the height is flatter. A radius of 2
    // gives a scale of 4 by 2.4 by 4.
    model->GetTransform().SetLocalScale(engine::Vec3(2.0f * r, 1.2f * r, 2.0f * r));
    auto* renderer = model->AddComponent<engine::MeshRenderer>();
    renderer->SetMesh("explosion");
    auto material = std::make_shared<engine::Material>("explosion");
    material->SetColor(glm::vec4(1.0f, 0.55f, 0.15f, 1.0f));
    renderer->SetSharedMaterial(material);
    return root;
}

// The emitter is returned so that the bomb can play it on lighting and stop it on disposal. At 30
// sparks a second living at most 0.4 seconds, about 12 are alive at once, within the cap of 14.
engine::ParticleSystem* AddFuse(engine::Scene& s, engine::GameObject& root, float height) {
    engine::GameObject* fuse = s.CreateGameObject("Fuse", &root.GetTransform());
    fuse->GetTransform().SetLocalPosition(engine::Vec3(-0.08f, height, 0.0f));
    engine::ParticleSettings sparks;
    sparks.playOnAwake = false; // it spits only once lit
    sparks.startLifetimeMin = 0.2f;
    sparks.startLifetimeMax = 0.4f;
    sparks.startSpeedMin = 1.0f;
    sparks.startSpeedMax = 2.2f;
    sparks.startSizeMin = 0.06f;
    sparks.startSizeMax = 0.12f;
    sparks.gravityModifier = 0.3f;
    sparks.emissionRate = 30.0f;
    sparks.maxParticles = 14;
    sparks.shapeRadius = 0.05f;
    sparks.color = glm::vec4(1.0f, 0.9f, 0.35f, 1.0f);
    return fuse->AddComponent<engine::ParticleSystem>(sparks);
}

engine::TextMesh* AddCountdownLabel(engine::Scene& s, engine::GameObject& root, float height) {
    engine::GameObject* label = s.CreateGameObject("Countdown", &root.GetTransform());
    label->GetTransform().SetLocalPosition(engine::Vec3(0.0f, height, 0.0f));
    auto* text = label->AddComponent<engine::TextMesh>();
    text->SetCharacterSize(0.9f);
    text->SetColor(glm::vec4(1.0f, 0.92f, 0.3f, 1.0f));
    return text;
}

void CompleteCarrier(EnemyBase& enemy, const EnemyRecipeContext& c) {
    // The cast is unchecked and relies on the recipe's add step having created an
    // EnemyBombElemental. Pairing this function with another add step would be undefined
    // behaviour.
    auto& carrier = static_cast<EnemyBombElemental&>(enemy);
    const EnemyTuning::Bomb& b = c.tuning.bomb;
    engine::ResourceStore& resources = c.scene.App().Resources();
    carrier.m_DistanceToActivate = b.activationDistance;
    // The carrier looks this component up once, in its Awake, so it has to be on the root before
    // the carrier wakes. Otherwise the carrier never subscribes to the explosion and its player
    // check ends without lighting anything.
    auto* bomb = c.root.AddComponent<EnemyBomb>();
    bomb->m_Countdown = b.countdown;
    bomb->m_ExplosionToSpawn = resources.LoadTemplate(BombRecipes::BlastName(c.tuning.name));
    bomb->m_ExplosionParticle = resources.LoadTemplate(EffectTemplates::kBombBlast);
    bomb->m_GamePaused = c.assets.gamePaused;
    // Both heights grow with the model. At a look scale of 2 the fuse sits at 2.3 and the label at
    // 2.9.
    float top = 1.15f * c.tuning.look.scale; // the bomb model's fuse tip
    bomb->m_Fuse = AddFuse(c.scene, c.root, top);
    bomb->m_CountdownText = AddCountdownLabel(c.scene, c.root, top + 0.6f);
}

void RegisterBlast(engine::Application& app, const EnemyTuning& tuning, const GameContent&) {
    // The builder keeps its own copy of the tuning, because it can run after the caller's
    // reference has gone.
    const EnemyTuning t = tuning;
    app.Resources().RegisterTemplate(BombRecipes::BlastName(t.name),
                                     [t](engine::Scene& s) { return BuildBlast(s, t); });
}

} // namespace

EnemyKindRecipe BombRecipes::BombElemental() {
    EnemyKindRecipe r;
    r.add = [](engine::GameObject& root) -> EnemyBase* { return root.AddComponent<EnemyBombElemental>(); };
    r.complete = &CompleteCarrier;
    r.registerTemplates = &RegisterBlast;
    return r;
}

} // namespace drenchwick
