#pragma once

#include "engine/math/MathUtil.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <span>

namespace engine {

// Authored values of a particle system.
// The first four are read by every step, so they come first, beside the system's own state.
struct ParticleSettings {
    float duration = 5.0f;        // seconds of one emission cycle
    bool looping = true;          // start the next cycle when one ends
    float gravityModifier = 0.0f; // multiple of the world's gravity (9.81 down the y axis)
    float emissionRate = 10.0f;   // particles per second while emitting
    float startLifetimeMin = 5.0f;
    float startLifetimeMax = 5.0f;
    float startSpeedMin = 5.0f;
    float startSpeedMax = 5.0f;
    float startSizeMin = 1.0f;
    float startSizeMax = 1.0f;
    int maxParticles = 1000;      // live particles beyond this are not emitted
    float shapeRadius = 1.0f;     // particles start inside a sphere around the object, moving outward
    bool playOnAwake = true;      // plays whenever the object becomes active
    glm::vec4 color{1.0f};        // RGBA of every particle
};

// One live particle, in world space.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float lifetime;
    float size;
};

// Emits and moves particles on the CPU every frame, so the live count is the same whether
// or not anything draws them. Particles live in world space: moving the emitter leaves a
// trail. The buffer is sized to maxParticles on the first emission and then reused.
// Most systems hold a handful of particles, so a step's fixed cost counts as much as its
// per-particle one: what a step reads sits together, ahead of the rest.
// Randomness comes from the cosmetic stream, so effects never change a run.
class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(const ParticleSettings& settings) : m_Settings(settings) {}

    // [SECTION] Settings
    const ParticleSettings& Settings() const { return m_Settings; }
    void SetSettings(const ParticleSettings& settings);
    void SetEmissionRate(float perSecond) { m_Settings.emissionRate = perSecond; }
    void SetStartSize(float min, float max);
    void SetGravityModifier(float modifier) { m_Settings.gravityModifier = modifier; }
    float EmissionRate() const { return m_Settings.emissionRate; }
    float StartSizeMin() const { return m_Settings.startSizeMin; }
    float StartSizeMax() const { return m_Settings.startSizeMax; }
    float GravityModifier() const { return m_Settings.gravityModifier; }
    float Duration() const { return m_Settings.duration; }
    bool Looping() const { return m_Settings.looping; }
    float StartLifetimeMin() const { return m_Settings.startLifetimeMin; }
    float StartLifetimeMax() const { return m_Settings.startLifetimeMax; }
    float StartSpeedMin() const { return m_Settings.startSpeedMin; }
    float StartSpeedMax() const { return m_Settings.startSpeedMax; }
    int MaxParticles() const { return m_Settings.maxParticles; }
    float ShapeRadius() const { return m_Settings.shapeRadius; }
    bool PlayOnAwake() const { return m_Settings.playOnAwake; }
    const glm::vec4& Color() const { return m_Settings.color; }

    // [SECTION] Playback; "with children" reaches the systems of every object below this one
    void Play(bool withChildren = true);  // restarts the cycle unless already playing
    void Stop(bool withChildren = true);  // stops emitting; live particles fade out on their own
    void Clear(bool withChildren = true); // removes the live particles
    void Emit(int count);                 // at once, playing or not
    void ReserveParticles();              // room for every particle it allows, ahead of its first burst
    // Playing from Play until Stop, or for a non-looping system until its cycle ended and its
    // last particle died.
    bool IsPlaying() const { return m_Playing; }
    bool IsEmitting() const { return m_Playing && m_Emitting; }
    int ParticleCount() const { return static_cast<int>(m_Count); }
    float PlaybackTime() const { return m_CycleTime; } // seconds into the current cycle
    std::span<const Particle> Particles() const { return {m_Particles.get(), m_Count}; }

    void Simulate(float deltaTime); // one step; the frame step calls it with the frame's delta

    // [SECTION] Lifecycle
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <class Fn> void ForEachInHierarchy(bool withChildren, Fn fn);
    void PlaySelf();
    void Reserve(std::uint32_t capacity);
    void Step(float dt);      // Simulate with a delta known not to be below zero
    void Advance(float dt);   // ages and moves the live particles, dropping the dead
    void EmitDue(float dt);   // what the emission rate owes for this step
    bool EmitNow(int count);  // Emit without waking the steps; false when nothing came out

    std::unique_ptr<Particle[]> m_Particles;
    std::uint32_t m_Count = 0; // live particles, the first of the buffer
    std::uint32_t m_Capacity = 0;
    float m_CycleTime = 0.0f;
    float m_EmitDebt = 0.0f; // fractional particles owed by the emission rate
    bool m_Playing = false;
    bool m_Emitting = false; // only while playing
    ParticleSettings m_Settings;
};

} // namespace engine
