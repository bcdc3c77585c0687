// Sections: Settings, Playback, Simulation, Lifecycle.

#include "engine/render/ParticleSystem.h"

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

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
    auto max = static_cast<std::size_t>(m_Settings.maxParticles);
    if (m_Particles.size() > max) {
        m_Particles.resize(max);
    }
    if (m_Particles.capacity() > 0) {
        m_Particles.reserve(max);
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
    ForEachInHierarchy(withChildren, [](ParticleSystem& ps) { ps.m_Particles.clear(); });
}

void ParticleSystem::ReserveParticles() {
    const std::size_t max = static_cast<std::size_t>(std::max(m_Settings.maxParticles, 0));
    if (m_Particles.capacity() < max) {
        m_Particles.reserve(max);
    }
}

void ParticleSystem::Emit(int count) {
    const int max = std::max(m_Settings.maxParticles, 0);
    count = std::min(count, max - ParticleCount());
    if (count <= 0) {
        return;
    }
    ReserveParticles(); // once: the buffer then holds every particle the system allows
    // One burst starts from one place, drawn from one stream.
    Random& rng = App().CosmeticRng();
    const Vec3 origin = GetTransform().Position();
    for (int i = 0; i < count; ++i) {
        EmitOne(rng, origin);
    }
    ResumeSteps();
}

void ParticleSystem::EmitOne(Random& rng, const Vec3& origin) {
    Vec3 offset = rng.InsideUnitSphere() * std::max(m_Settings.shapeRadius, 0.0f);
    float offsetLength = std::sqrt(SqrLength(offset));
    Vec3 direction = offsetLength > 1e-5f ? offset / offsetLength : rng.OnUnitSphere();
    Particle p;
    p.position = origin + offset;
    p.velocity = direction * rng.Range(m_Settings.startSpeedMin, m_Settings.startSpeedMax);
    p.age = 0.0f;
    p.lifetime = rng.Range(m_Settings.startLifetimeMin, m_Settings.startLifetimeMax);
    p.size = rng.Range(m_Settings.startSizeMin, m_Settings.startSizeMax);
    m_Particles.push_back(p);
}

// [SECTION] Simulation

void ParticleSystem::Simulate(float deltaTime) {
    float dt = std::max(deltaTime, 0.0f);
    Vec3 gravity(0.0f, -kGravity * m_Settings.gravityModifier, 0.0f);
    // Through a plain pointer and count, so the loop keeps them in registers.
    Particle* particles = m_Particles.data();
    std::size_t live = m_Particles.size();
    const Vec3 fall = gravity * dt;
    for (std::size_t i = 0; i < live;) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles[--live]; // order carries no meaning, so the last fills the gap
            continue;
        }
        p.velocity += fall;
        p.position += p.velocity * dt;
        ++i;
    }
    m_Particles.resize(live);

    if (!m_Playing) {
        return;
    }
    if (m_Emitting) {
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
        auto due = static_cast<int>(std::floor(m_EmitDebt));
        m_EmitDebt -= static_cast<float>(due);
        Emit(due);
    }
    if (!m_Emitting && m_Particles.empty()) {
        m_Playing = false;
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
    m_Particles.clear();
}

void ParticleSystem::Update() {
    if (m_Playing || !m_Particles.empty()) {
        Simulate(Time().DeltaTime());
    }
    if (!m_Playing && m_Particles.empty()) {
        PauseSteps(); // spent, waiting to be parked or played again; Play and Emit resume it
    }
}

} // namespace engine
