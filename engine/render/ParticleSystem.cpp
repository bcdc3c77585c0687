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

void ParticleSystem::Emit(int count) {
    int room = std::max(m_Settings.maxParticles, 0) - ParticleCount();
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::EmitOne() {
    auto max = static_cast<std::size_t>(std::max(m_Settings.maxParticles, 0));
    if (m_Particles.size() >= max) {
        return;
    }
    if (m_Particles.capacity() < max) {
        m_Particles.reserve(max); // once: the buffer then holds every particle the system allows
    }
    Random& rng = App().CosmeticRng();
    Vec3 offset = rng.InsideUnitSphere() * std::max(m_Settings.shapeRadius, 0.0f);
    float offsetLength = std::sqrt(SqrLength(offset));
    Vec3 direction = offsetLength > 1e-5f ? offset / offsetLength : rng.OnUnitSphere();
    Particle p;
    p.position = GetTransform().Position() + offset;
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
    for (std::size_t i = 0; i < m_Particles.size();) {
        Particle& p = m_Particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = m_Particles.back(); // order carries no meaning, so the last fills the gap
            m_Particles.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }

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
    Simulate(Time().DeltaTime());
}

} // namespace engine
