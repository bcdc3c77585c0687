#pragma once

#include "engine/core/Event.h"
#include "engine/resources/Template.h"
#include "engine/scene/Component.h"
#include "game/utils/Disposable.h"

namespace engine {
class ParticleSystem;
class TextMesh;
} // namespace engine

namespace drenchwick {

class BoolVariable;
class TemplateFactory;

// The bomb a carrier holds: once lit it counts down on the label above it, then explodes into
// a damaging volume and a burst of fire.
class EnemyBomb : public engine::Component, public Disposable {
public:
    engine::Event<> OnExplode;

    EnemyBomb() { OnExplode.Reserve(1); } // its carrier listens as it wakes: room made with it

    // [SECTION] Designer-set
    float m_Countdown = 3.0f;             // seconds from lighting to the blast
    engine::Template m_ExplosionToSpawn;  // the damaging volume (an EnemyProjectile)
    engine::Template m_ExplosionParticle; // the pooled blast effect
    BoolVariable* m_GamePaused = nullptr;
    engine::TextMesh* m_CountdownText = nullptr; // required: the number above the bomb
    engine::ParticleSystem* m_Fuse = nullptr;    // optional: sparks while it burns down

    // [SECTION] Injected
    TemplateFactory* m_Factory = nullptr; // makes blasts with the scene's references

    // [SECTION] State
    float m_CountdownTimer = 0.0f;
    bool m_AllowCountdown = false;
    bool IsCountingDown() const { return m_CountdownTimer > 0.0f && m_AllowCountdown; }

    void IgniteBomb();
    void Dispose() override;

    // [SECTION] Lifecycle
    void Inject(engine::DiContainer& container) override;
    void Start() override;
    void Update() override;

private:
    void Explode();
    void ShowTimer();
    void ShowLabel(bool shown);
    engine::GameObject* MakeExplosion();

    int m_ShownSeconds = -1; // what the label shows; the label is the bomb's alone
};

} // namespace drenchwick
