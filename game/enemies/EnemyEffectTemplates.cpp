/*
 * Builds the two particle effects that enemies share and wires them to an enemy under
 * construction. Register stores a builder for each under a fixed name; AddFeedbacks looks up the
 * same names, puts the hit effect on the EnemyBase and hands the death effect to a new
 * EnemyFeedbacks, together with the punch.
 */
#include "game/enemies/EnemyEffectTemplates.h"

#include "engine/app/Application.h"
#include "engine/render/FeedbackPlayer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScalePunchFeedback.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyFeedbacks.h"
#include "game/enemies/EnemyTuning.h"
#include "game/utils/ParticlePoolObject.h"

namespace drenchwick {
namespace {

// Settings for a one-shot burst. The lifetime, speed and size passed in are upper ends: a lifetime
// of 0.45 gives 0.27 to 0.45 seconds, and a speed of 1.2 gives 0.6 to 1.2.
engine::ParticleSettings Burst(float lifetime, float speed, float size, int count, const glm::vec4& color) {
    engine::ParticleSettings s;
    s.duration = 0.1f;
    s.looping = false;
    s.startLifetimeMin = lifetime * 0.6f;
    s.startLifetimeMax = lifetime;
    s.startSpeedMin = speed * 0.5f;
    s.startSpeedMax = speed;
    s.startSizeMin = size * 0.6f;
    s.startSizeMax = size;
    // Fits the whole count into the 0.1 second duration: 4 particles need a rate of 40 per second.
    // maxParticles then caps the burst at the same count.
    s.emissionRate = static_cast<float>(count) / s.duration;
    s.maxParticles = count;
    s.color = color;
    return s;
}

// A small puff of steam that rises off the flame: the water landed.
engine::GameObject* BuildHitFX(engine::Scene& s) {
    engine::GameObject* root = s.CreateGameObject(EnemyEffectTemplates::kHitFX);
    root->AddComponent<ParticlePoolObject>();
    engine::ParticleSettings steam = Burst(0.45f, 1.2f, 0.22f, 4, glm::vec4(0.88f, 0.92f, 0.96f, 0.65f));
    // Negative gravity makes the steam rise; the embers below use a positive value to fall back.
    steam.gravityModifier = -0.12f;
    steam.shapeRadius = 0.25f;
    root->AddComponent<engine::ParticleSystem>(steam);
    return root;
}

// The fire going out: embers thrown up and falling back, and a grey cloud of smoke.
engine::GameObject* BuildDeathParticle(engine::Scene& s) {
    engine::GameObject* root = s.CreateGameObject(EnemyEffectTemplates::kDeathParticle);
    root->AddComponent<ParticlePoolObject>();
    engine::ParticleSettings embers = Burst(0.6f, 4.0f, 0.14f, 10, glm::vec4(1.0f, 0.62f, 0.15f, 1.0f));
    embers.gravityModifier = 0.7f;
    embers.shapeRadius = 0.3f;
    root->AddComponent<engine::ParticleSystem>(embers);
    // As a child of the root it moves along when the burst is placed; only the root carries a
    // ParticlePoolObject.
    engine::GameObject* smoke = s.CreateGameObject("Smoke", &root->GetTransform());
    engine::ParticleSettings cloud = Burst(0.9f, 1.4f, 0.55f, 6, glm::vec4(0.45f, 0.45f, 0.48f, 0.55f));
    cloud.gravityModifier = -0.15f;
    cloud.shapeRadius = 0.4f;
    smoke->AddComponent<engine::ParticleSystem>(cloud);
    return root;
}

} // namespace

void EnemyEffectTemplates::Register(engine::Application& app) {
    app.Resources().RegisterTemplate(kHitFX, [](engine::Scene& s) { return BuildHitFX(s); });
    app.Resources().RegisterTemplate(kDeathParticle, [](engine::Scene& s) { return BuildDeathParticle(s); });
}

void EnemyEffectTemplates::AddFeedbacks(engine::Scene& scene, engine::GameObject& root,
                                        engine::GameObject& body, const EnemyTuning& tuning) {
    engine::ResourceStore& resources = scene.App().Resources();
    // The EnemyBase has to be on root already, or the enemy is left without a hit effect.
    if (auto* enemy = root.GetComponent<EnemyBase>()) {
        enemy->m_HitFX = resources.LoadTemplate(kHitFX);
    }
    auto* feedbacks = root.AddComponent<EnemyFeedbacks>();
    auto* punch = root.AddComponent<engine::FeedbackPlayer>();
    punch->Add<engine::ScalePunchFeedback>(body, 0.18f, 0.12f);
    feedbacks->m_DamageFeedback = punch;
    // The punch scales body, so this must be the same transform for its size to be restored on
    // reuse.
    feedbacks->m_BodyToResetScale = &body.GetTransform();
    feedbacks->m_ShakeCameraOnDeath = tuning.look.shakeOnDeath;
    feedbacks->m_DeathParticle = resources.LoadTemplate(kDeathParticle);
}

} // namespace drenchwick
