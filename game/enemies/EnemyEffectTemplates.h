#pragma once

namespace engine {
class Application;
class GameObject;
class Scene;
} // namespace engine

namespace drenchwick {

struct EnemyTuning;

// The pooled effects of a hit and of a death, and the feedbacks that place them, shared
// by every enemy template.
class EnemyEffectTemplates {
public:
    static constexpr const char* kHitFX = "EnemyHitFX";                 // steam where water meets fire
    static constexpr const char* kDeathParticle = "EnemyDeathParticle"; // the fire going out

    static void Register(engine::Application& app);
    // Gives an enemy its hit punch on `body`, its hit and death effects and its death shake.
    static void AddFeedbacks(engine::Scene& scene, engine::GameObject& root, engine::GameObject& body,
                             const EnemyTuning& tuning);
};

} // namespace drenchwick
