// Sections: Settings, Playback, Simulation, Lifecycle.

#include "engine/render/ParticleSystem.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace engine {

namespace {
constexpr float kGravity = 9.81f;

template <class Fn> void VisitSystems(Transform& t, Fn& fn) {
    for (const auto& c : t.Owner().Components()) {
        if (auto* ps = dynamic_cast<ParticleSystem*>(c.get())) {
            fn(*ps);
        }
    }
    for (Transform* child : t.Children()) {
        VisitSystems(*child, fn);
    }
}
} // namespace

template <class Fn> void ParticleSystem::ForEachInHierarchy(bool withChildren, Fn fn) {
    if (withChildren) {
        VisitSystems(GetTransform(), fn);
    } else {
        fn(*this);
    }
}

// [SECTION] Settings

void ParticleSystem::SetSettings(const ParticleSettings& settings) {
    m_Settings = settings;
    m_Settings.maxParticles = std::max(settings.maxParticles, 0);
    const auto max = static_cast<std::uint32_t>(m_Settings.maxParticles);
    m_Count = std::min(m_Count, max);
    if (m_Capacity > 0) {
        Reserve(max);
    }
}

void ParticleSystem::SetStartSize(float min, float max) {
    m_Settings.startSizeMin = min;
    m_Settings.startSizeMax = max;
}

// [SECTION] Playback

void ParticleSystem::PlaySelf() {
    if (m_Playing) {
        return;
    }
    m_Playing = true;
    m_Emitting = true;
    m_CycleTime = 0.0f;
    m_EmitDebt = 0.0f;
    ResumeSteps();
}

void ParticleSystem::Play(bool withChildren) {
    ForEachInHierarchy(withChildren, [this](ParticleSystem& ps) {
        // A child switched off stays off, as it would not step anyway.
        if (&ps == this || ps.GetGameObject().ActiveInHierarchy()) {
            ps.PlaySelf();
        }
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEachInHierarchy(withChildren, [](ParticleSystem& ps) {
        ps.m_Playing = false;
        ps.m_Emitting = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachInHierarchy(withChildren, [](ParticleSystem& ps) { ps.m_Count = 0; });
}

// Grows only, keeping the live particles.
void ParticleSystem::Reserve(std::uint32_t capacity) {
    if (m_Capacity >= capacity) {
        return;
    }
    std::unique_ptr<Particle[]> grown(new Particle[capacity]);
    std::copy(m_Particles.get(), m_Particles.get() + m_Count, grown.get());
    m_Particles = std::move(grown);
    m_Capacity = capacity;
}

void ParticleSystem::ReserveParticles() {
    Reserve(static_cast<std::uint32_t>(std::max(m_Settings.maxParticles, 0)));
}

void ParticleSystem::Emit(int count) {
    if (EmitNow(count)) {
        ResumeSteps();
    }
}

bool ParticleSystem::EmitNow(int count) {
    const int max = std::max(m_Settings.maxParticles, 0);
    count = std::min(count, max - ParticleCount());
    if (count <= 0) {
        return false;
    }
    ReserveParticles(); // once: the buffer then holds every particle the system allows
    // One burst starts from one place, drawn from one stream. Its particles are written in
    // place, one after another: most bursts are of one or two, where a call each would show.
    Random& rng = App().CosmeticRng();
    const Vec3 origin = GetTransform().Position();
    const float radius = std::max(m_Settings.shapeRadius, 0.0f);
    Particle* p = m_Particles.get() + m_Count;
    m_Count += static_cast<std::uint32_t>(count);
    for (Particle* const end = p + count; p < end; ++p) {
        const Vec3 offset = rng.InsideUnitSphere() * radius;
        // SqrLength written out, in its order: a call per particle shows.
        const float offsetLength = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
        const Vec3 direction = offsetLength > 1e-5f ? offset / offsetLength : rng.OnUnitSphere();
        p->position = origin + offset;
        p->velocity = direction * rng.Range(m_Settings.startSpeedMin, m_Settings.startSpeedMax);
        p->age = 0.0f;
        p->lifetime = rng.Range(m_Settings.startLifetimeMin, m_Settings.startLifetimeMax);
        p->size = rng.Range(m_Settings.startSizeMin, m_Settings.startSizeMax);
    }
    return true;
}

// [SECTION] Simulation

void ParticleSystem::Simulate(float deltaTime) {
    Step(std::max(deltaTime, 0.0f));
}

void ParticleSystem::Step(float dt) {
    if (m_Count > 0) {
        Advance(dt);
    }
    if (m_Emitting) {
        EmitDue(dt);
    }
    if (!m_Emitting && m_Count == 0) {
        m_Playing = false;
    }
}

namespace {
// Four floats side by side, added and multiplied lane by lane: each lane is the same single
// IEEE operation as the scalar one, so the results keep their bits, in one instruction
// where the target has one.
using Lanes = float __attribute__((vector_size(16)));

Lanes LoadLanes(const Particle& p, std::size_t offset) {
    Lanes v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&p) + offset, sizeof v);
    return v;
}

void StoreLanes(Particle& p, std::size_t offset, const Lanes& v) {
    std::memcpy(reinterpret_cast<unsigned char*>(&p) + offset, &v, sizeof v);
}

// Velocity is followed by age, and position by velocity: one load takes either with its
// neighbour, so a particle's step is two sums of four.
constexpr std::size_t kPositionAt = offsetof(Particle, position);
constexpr std::size_t kVelocityAt = offsetof(Particle, velocity);
static_assert(kVelocityAt == kPositionAt + 3 * sizeof(float));
static_assert(offsetof(Particle, age) == kVelocityAt + 3 * sizeof(float));
} // namespace

void ParticleSystem::Advance(float dt) {
    const Lanes move = {dt, dt, dt, dt}; // the fourth product is written over, see below
    // Velocity gains the fall, age the step: per second, times the step, in one product. Each
    // lane is the product it was as scalars: 0 * dt, (-g * modifier) * dt, 0 * dt, 1 * dt.
    const Lanes perSecond = {0.0f, -kGravity * m_Settings.gravityModifier, 0.0f, 1.0f};
    const Lanes ageAndFall = perSecond * move;
    Particle* p = m_Particles.get();
    Particle* end = p + m_Count;
    std::uint32_t live = m_Count;
    while (p < end) {
        const Lanes velocityAndAge = LoadLanes(*p, kVelocityAt) + ageAndFall;
        if (velocityAndAge[3] >= p->lifetime) {
            *p = *--end; // order carries no meaning, so the last fills the gap
            --live;
            continue;
        }
        // The fourth lane lands on velocity.x and is written over just after.
        StoreLanes(*p, kPositionAt, LoadLanes(*p, kPositionAt) + velocityAndAge * move);
        StoreLanes(*p, kVelocityAt, velocityAndAge);
        ++p;
    }
    m_Count = live;
}

void ParticleSystem::EmitDue(float dt) {
    float emitTime = dt;
    m_CycleTime += dt;
    if (m_CycleTime >= m_Settings.duration) {
        if (m_Settings.looping && m_Settings.duration > 0.0f) {
            m_CycleTime = std::fmod(m_CycleTime, m_Settings.duration);
        } else {
            emitTime -= m_CycleTime - m_Settings.duration; // only the part inside the cycle emits
            m_Emitting = false;
        }
    }
    m_EmitDebt += std::max(m_Settings.emissionRate, 0.0f) * std::max(emitTime, 0.0f);
    // The debt never goes below zero, where truncating is flooring, without floor's own steps.
    const auto due = static_cast<int>(m_EmitDebt);
    m_EmitDebt -= static_cast<float>(due);
    if (due > 0) {
        EmitNow(due); // stepping already
    }
}

// [SECTION] Lifecycle

void ParticleSystem::OnEnable() {
    if (m_Settings.playOnAwake) {
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    m_Playing = false;
    m_Emitting = false;
    m_Count = 0;
}

void ParticleSystem::Update() {
    if (m_Playing || m_Count > 0) {
        // The frame's delta, never below zero: the application clamps it, and frame steps
        // run outside the physics steps, where DeltaTime is this one.
        Step(Time().FrameDelta());
    }
    if (!m_Playing && m_Count == 0) {
        PauseSteps(); // spent, waiting to be parked or played again; Play and Emit resume it
    }
}

} // namespace engine
